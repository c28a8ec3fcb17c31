#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QSlider;
class QToolButton;
class StepTimer;

// The playback panel: turns the step buttons, Play, Pause, the speed slider
// and Close into step requests (Step, one recorded scan forward or back) and
// the request to end playback (Quit). It knows nothing of the played file.
class ctlPlayback : public QWidget {
    Q_OBJECT
  public:
    explicit ctlPlayback(QWidget* parent = nullptr);

    // Stops continuous playback, as the Pause button does.
    void StopPlay();

    // The panel's controls.
    QToolButton* cmdStepBack;
    QToolButton* cmdPause;
    QToolButton* cmdStepForward;
    QToolButton* cmdPlay;
    QLabel* lblSlow;
    QSlider* Slider1;
    QLabel* lblFast;
    QToolButton* cmdClose;
    // The step clock.
    StepTimer* Timer1;
    // The pictures of cmdPlay: [0] while paused, [1] while playing.
    std::array<QIcon, 2> ImageList1;

  signals:
    // One step through the recording; Steps is +1 (forward) or -1 (back).
    void Step(std::int16_t Steps);
    // The operator ends the playback.
    void Quit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    QString SetSpeed();
    void PlayClicked();
    void PauseClicked();
    void CloseClicked();
    void StepPressed(std::int16_t direction);
    void StepReleased(bool back);
    void SliderValueChosen();
    void SliderChanged();
    void TimerTick();

    bool playing_ = false;
    std::int16_t direction_ = 1;
};
