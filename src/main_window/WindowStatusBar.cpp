#include "main_window/WindowStatusBar.h"

#include <QLocale>

#include "main_window/ActivityLamp.h"
#include "main_window/WindowStatusBarPanel.h"
#include "utilities/Clock.h"

namespace {
constexpr int kMinimumPanelWidth = 24;
}

WindowStatusBar::WindowStatusBar(Clock& clock, QWidget* parent)
    : QStatusBar(parent), clock_(clock), statusPanel_(new WindowStatusBarPanel(this)) {
    setSizeGripEnabled(true);
    // A width of its own keeps the bar's layout from setting it from the
    // panels' texts, which would set the window's minimum width.
    setMinimumSize(1, 0);
    statusPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(statusPanel_, 1);
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &WindowStatusBar::UpdateClock);
}

void WindowStatusBar::AddPanels() {
    if (HasPanels()) {
        return;
    }
    clockPanel_ = new QLabel(this);
    lampPanel_ = new QLabel(this);
    for (QLabel* panel : {clockPanel_, lampPanel_}) {
        panel->setMinimumWidth(kMinimumPanelWidth);
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        panel->setAlignment(Qt::AlignCenter);
        addPermanentWidget(panel, 0);
    }
    ShowClock();
    SetLamp(ActivityLamp::kPlain);
}

void WindowStatusBar::SetStatusText(const QString& text) {
    statusPanel_->SetWholeText(text);
}

QString WindowStatusBar::StatusText() const {
    return statusPanel_->WholeText();
}

void WindowStatusBar::ShowClock() {
    if (clockPanel_ == nullptr) {
        return;
    }
    showsClock_ = true;
    UpdateClock();
    clockTimer_.start();
}

void WindowStatusBar::SetTimeText(const QString& text) {
    if (clockPanel_ == nullptr) {
        return;
    }
    showsClock_ = false;
    clockTimer_.stop();
    clockPanel_->setText(text);
}

QString WindowStatusBar::TimeText() const {
    return clockPanel_ != nullptr ? clockPanel_->text() : QString();
}

void WindowStatusBar::SetLamp(int picture) {
    if (lampPanel_ == nullptr) {
        return;
    }
    lamp_ = picture;
    if (picture > 0) {
        lampPanel_->setPixmap(ActivityLamp::Picture(picture));
    } else {
        lampPanel_->setPixmap(QPixmap());
    }
    // The lamp changes around exchanges that block the thread; it is drawn at
    // once so that it shows while they run.
    lampPanel_->repaint();
}

void WindowStatusBar::SetLampText(const QString& text) {
    if (lampPanel_ == nullptr) {
        return;
    }
    // The panel shows a text or a picture, not both.
    lamp_ = 0;
    lampPanel_->setText(text);
}

QString WindowStatusBar::LampText() const {
    return lampPanel_ != nullptr ? lampPanel_->text() : QString();
}

void WindowStatusBar::UpdateClock() {
    if (showsClock_ && clockPanel_ != nullptr) {
        clockPanel_->setText(QLocale().toString(clock_.Now().time(), QLocale::ShortFormat));
    }
}
