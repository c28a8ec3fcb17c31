/*
 * Builds a pair of auto-repeating arrow buttons beside a text box; each click reads the box's
 * number, steps it by the increment, clamps it and writes it back as text.
 */
#include "panels/data_mode/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(ArrowButton(Qt::UpArrow, this)),
      down_(ArrowButton(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void UpDown::StepBy(int direction) {
    const double shown = GeneralUtilities::LeadingNumber(buddy_->text());
    // Clamped to a billion either way before rounding, so the 64-bit sum below cannot overflow.
    const std::int64_t value = Rounding::HalfEven(std::clamp(shown, -1e9, 1e9));
    const std::int64_t next =
        std::clamp<std::int64_t>(value + direction * increment_, minimum_, maximum_);
    buddy_->setText(QString::number(next));
}
