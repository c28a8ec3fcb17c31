#include "panels/LabelledField.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The panels' top and left edges lie under their neighbours' borders.
constexpr QMargins kPanelMargins(5, 6, 1, 2);
constexpr int kColumnGap = 3;
// Between a control and the label of the field below it.
constexpr int kRowGap = 3;
// QLineEdit's own gap between its frame and its text, on either side.
constexpr int kEditTextMargin = 2;
// Room for the text cursor after the last character.
constexpr int kCursorRoom = 1;

constexpr int kListFrame = 2;
constexpr int kListTextPad = 2;
constexpr int kListArrowWidth = 11;

// The application's style with a narrow drop-down arrow and little room
// around a list's text.
class CompactListStyle : public QProxyStyle {
  public:
    explicit CompactListStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) {
        setParent(owner);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox) {
            const QRect inside =
                option->rect.adjusted(kListFrame, kListFrame, -kListFrame, -kListFrame);
            if (part == SC_ComboBoxArrow) {
                return QRect(inside.right() - kListArrowWidth + 1, inside.top(), kListArrowWidth,
                             inside.height());
            }
            if (part == SC_ComboBoxEditField) {
                return inside.adjusted(0, 0, -kListArrowWidth, 0);
            }
            if (part == SC_ComboBoxListBoxPopup) {
                // The drop-down list keeps the width the usual style gives
                // it, or its rows would not fit.
                const QRect list = QProxyStyle::subControlRect(control, option, part, widget);
                return list.adjusted(0, 0, UsualExtraWidth(option, widget), 0);
            }
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_ComboBox) {
            // A typed-in list's text box shows a cursor after the text.
            const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            const bool editable = list != nullptr && list->editable;
            size.setWidth(contents.width() + kChrome + (editable ? kCursorRoom : 0));
        }
        return size;
    }

  private:
    static constexpr int kChrome = 2 * (kListFrame + kListTextPad) + kListArrowWidth;

    // How much wider the usual style makes a list around the same text.
    int UsualExtraWidth(const QStyleOption* option, const QWidget* widget) const {
        const int usual =
            QProxyStyle::sizeFromContents(CT_ComboBox, option, QSize(), widget).width();
        return std::max(0, usual - kChrome);
    }
};

int LineEditWidth(const QLineEdit* edit, int textWidth) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins text = edit->textMargins();
    const QSize contents(textWidth + 2 * kEditTextMargin + text.left() + text.right(),
                         edit->fontMetrics().height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

int ComboBoxWidth(const QComboBox* combo, int textWidth) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QSize contents(textWidth, combo->fontMetrics().height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width();
}

// Sets the control's minimum width from the sample's width in its current
// font, and again whenever its font or style changes.
class TextWidthKeeper : public QObject {
  public:
    TextWidthKeeper(QWidget* control, const QString& sample)
        : QObject(control), control_(control), sample_(sample) {
        control->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_) {
            switch (event->type()) {
                case QEvent::FontChange:
                case QEvent::StyleChange:
                case QEvent::Polish:
                    Apply();
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Apply() {
        const int text = control_->fontMetrics().horizontalAdvance(sample_) + kCursorRoom;
        int width = text;
        if (const auto* edit = qobject_cast<const QLineEdit*>(control_)) {
            width = LineEditWidth(edit, text);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control_)) {
            width = ComboBoxWidth(combo, text);
        }
        control_->setMinimumWidth(width);
    }

    QWidget* control_;
    QString sample_;
};

}  // namespace

void AddLabelledField(QGridLayout* grid, int row, int column, QLabel* label, QWidget* control,
                      int columnSpan) {
    if (label) {
        // Labels sit on their controls; the gap goes above them.
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setContentsMargins(0, row > 0 ? kRowGap : 0, 0, 0);
        grid->addWidget(label, 2 * row, column, 1, columnSpan);
    }
    grid->addWidget(control, 2 * row + 1, column, 1, columnSpan);
}

void MakePlainEditable(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Left alone, the list selects and activates a row whose text matches
    // the box's when the box loses the focus, which would read as a pick.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
}

QGridLayout* CompactGrid(QWidget* panel) {
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(kPanelMargins);
    outer->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kColumnGap);
    grid->setVerticalSpacing(0);
    outer->addLayout(grid);
    outer->addStretch(1);
    return grid;
}

void MakeListsCompact(QWidget* panel) {
    auto* style = new CompactListStyle(panel);
    for (QComboBox* list : panel->findChildren<QComboBox*>()) {
        list->setStyle(style);
    }
}

void FitToText(QWidget* control, const QString& sample) {
    new TextWidthKeeper(control, sample);
}
