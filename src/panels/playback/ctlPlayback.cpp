/*
 * Builds the playback strip and turns its buttons and slider into Step and Quit signals. One
 * StepTimer drives both continuous play and the repeat of a held step button. Play runs it at the
 * slider's speed; a step press sets a 700 ms first delay, which TimerTick halves while playing_ is
 * false; a release or a slider choice restores the speed through SetSpeed. Every tick emits
 * direction_, which returns to forward after a back step.
 */
#include "panels/playback/ctlPlayback.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "panels/playback/StepTimer.h"
#include "utilities/Rounding.h"

namespace {

// The delay before a held step button first repeats, and the floor that TimerTick halves the delay
// down to.
constexpr int kFirstRepeatMs = 700;
constexpr int kFastestRepeatMs = 15;
constexpr QSize kButtonPicture(16, 16);
constexpr QSize kPlayPicture(32, 16);
// The panel's left edge lies under the strip's border.
constexpr QMargins kRowMargins(5, 2, 1, 2);
constexpr int kButtonGap = 2;
constexpr int kGroupGap = 8;
constexpr int kSliderWidth = 100;

QIcon StandardIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

// The wide Play pictures: a play sign alone while paused, and a play sign on
// a highlighted ground while playing, so the two are told apart at a glance.
QIcon PlayPicture(bool playing) {
    QPixmap picture(kPlayPicture);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (playing) {
        painter.setBrush(QApplication::palette().color(QPalette::Highlight));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(picture.rect(), 3, 3);
    }
    const QPixmap play = StandardIcon(QStyle::SP_MediaPlay).pixmap(kButtonPicture);
    // Centres the 16-pixel play sign in the 32-pixel picture, at offset (32 - 16) / 2 = 8.
    painter.drawPixmap((kPlayPicture.width() - kButtonPicture.width()) / 2, 0, play);
    painter.end();
    return QIcon(picture);
}

QToolButton* PictureButton(const QString& name, const QIcon& picture, const QString& tip,
                           QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(picture);
    button->setIconSize(kButtonPicture);
    button->setToolTip(tip);
    return button;
}

}  // namespace

ctlPlayback::ctlPlayback(QWidget* parent) : QWidget(parent) {
    BuildControls();
    SetSpeed();
}

void ctlPlayback::BuildControls() {
    // Built first, because cmdPlay takes ImageList1[0] as its starting picture.
    ImageList1 = {PlayPicture(false), PlayPicture(true)};

    cmdStepBack = PictureButton("cmdStepBack", StandardIcon(QStyle::SP_MediaSkipBackward),
                                QStringLiteral("Step back"), this);
    cmdPause = PictureButton("cmdPause", StandardIcon(QStyle::SP_MediaPause),
                             QStringLiteral("Pause"), this);
    cmdStepForward = PictureButton("cmdStepForward", StandardIcon(QStyle::SP_MediaSkipForward),
                                   QStringLiteral("Step forward"), this);
    cmdPlay = PictureButton("cmdPlay", ImageList1[0], QStringLiteral("Continuous playback"), this);
    cmdPlay->setIconSize(kPlayPicture);
    lblSlow = new QLabel(QStringLiteral("slow"), this);
    lblSlow->setObjectName("lblSlow");
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName("Slider1");
    // SetSpeed maps positions 0 to 8 to intervals from 4000 ms down to 16 ms; the start value 2
    // gives 1000 ms.
    Slider1->setRange(0, 8);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setValue(2);
    lblFast = new QLabel(QStringLiteral("fast"), this);
    lblFast->setObjectName("lblFast");
    cmdClose = PictureButton("cmdClose", StandardIcon(QStyle::SP_MediaStop),
                             QStringLiteral("Stop playback"), this);
    Timer1 = new StepTimer(this);
    Timer1->setObjectName("Timer1");

    // Packed to the left: the strip holding the panel shows only its left part.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kRowMargins);
    row->setSpacing(kButtonGap);
    row->setAlignment(Qt::AlignTop);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdStepBack, cmdPause, cmdStepForward, cmdPlay}) {
        row->addWidget(w);
    }
    row->addSpacing(kGroupGap);
    row->addWidget(lblSlow);
    row->addWidget(Slider1);
    row->addWidget(lblFast);
    row->addSpacing(kGroupGap);
    row->addWidget(cmdClose);
    row->addStretch(1);
    Slider1->setFixedWidth(kSliderWidth);

    cmdStepBack->installEventFilter(this);
    cmdStepForward->installEventFilter(this);
    connect(cmdPlay, &QToolButton::clicked, this, &ctlPlayback::PlayClicked);
    connect(cmdPause, &QToolButton::clicked, this, &ctlPlayback::PauseClicked);
    connect(cmdClose, &QToolButton::clicked, this, &ctlPlayback::CloseClicked);
    connect(Slider1, &QSlider::valueChanged, this, &ctlPlayback::SliderChanged);
    connect(Slider1, &QSlider::sliderReleased, this, &ctlPlayback::SliderValueChosen);
    connect(Timer1, &StepTimer::Timer, this, &ctlPlayback::TimerTick);
}

QString ctlPlayback::SetSpeed() {
    const int v = Slider1->value();
    // Each slider step halves the interval: v = 0 gives 4000 ms, v = 2 gives 1000 ms, and v = 8
    // gives 15.625 ms, rounded half to even to 16 ms. setInterval also restarts the count of a
    // running timer.
    const int interval = static_cast<int>(Rounding::HalfEven(1000.0 * std::pow(2.0, 2 - v)));
    Timer1->setInterval(interval);
    // Above 500 ms the tip shows seconds, so 4000 gives 4s; otherwise it shows milliseconds, so
    // 500 gives 500ms.
    const QString period = interval > 500 ? QString::number(interval / 1000.0) + 's'
                                          : QString::number(interval) + "ms";
    Slider1->setToolTip("Playback speed " + period);
    return period;
}

void ctlPlayback::StopPlay() {
    PauseClicked();
}

void ctlPlayback::PlayClicked() {
    // eventFilter passes over disabled step buttons, so no step press can change the interval or
    // direction during play.
    cmdStepBack->setEnabled(false);
    cmdStepForward->setEnabled(false);
    cmdPlay->setIcon(ImageList1[1]);
    Timer1->setEnabled(true);
    playing_ = true;
}

void ctlPlayback::PauseClicked() {
    Timer1->setEnabled(false);
    cmdStepBack->setEnabled(true);
    cmdStepForward->setEnabled(true);
    cmdPlay->setIcon(ImageList1[0]);
    playing_ = false;
}

void ctlPlayback::CloseClicked() {
    // Pauses first, so the timer is off and the buttons are restored before Quit is emitted.
    PauseClicked();
    emit Quit();
}

bool ctlPlayback::eventFilter(QObject* watched, QEvent* event) {
    const bool back = watched == cmdStepBack;
    if (!back && watched != cmdStepForward) {
        return QWidget::eventFilter(watched, event);
    }
    // A disabled step button, as during play, gets no stepping from any mouse event.
    if (!static_cast<QWidget*>(watched)->isEnabled()) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // each click of a quick pair steps
            StepPressed(back ? -1 : 1);
            break;
        case QEvent::MouseButtonRelease:
            StepReleased(back);
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    // Any mouse button steps; only the left one also works the button itself.
    return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
}

void ctlPlayback::StepPressed(std::int16_t direction) {
    direction_ = direction;
    emit Step(direction_);
    // The press's own step is emitted at once, and the first repeat follows 700 ms later.
    Timer1->setInterval(kFirstRepeatMs);
    Timer1->setEnabled(true);
}

void ctlPlayback::StepReleased(bool back) {
    Timer1->setEnabled(false);
    SetSpeed();
    if (back) {
        // Ticks emit direction_, so it returns to forward for later continuous play.
        direction_ = 1;
    }
}

void ctlPlayback::SliderValueChosen() {
    // Stops the timer before SetSpeed and restarts it only while playing, so a paused panel's
    // timer ends up off.
    Timer1->setEnabled(false);
    SetSpeed();
    if (playing_) {
        Timer1->setEnabled(true);
    }
}

void ctlPlayback::SliderChanged() {
    // While the thumb is dragged only the speed follows; a value chosen by a
    // click or a key also restarts a running playback at the new speed.
    if (Slider1->isSliderDown()) {
        SetSpeed();
    } else {
        SliderValueChosen();
    }
}

void ctlPlayback::TimerTick() {
    // With playing_ false, this tick comes from a held step button.
    if (!playing_) {
        // A held step button repeats faster and faster.
        const int next = static_cast<int>(Rounding::HalfEven(Timer1->Interval() / 2.0));
        Timer1->setInterval(std::max(next, kFastestRepeatMs));
    }
    emit Step(direction_);
}
