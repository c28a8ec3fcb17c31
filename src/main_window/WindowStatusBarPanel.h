#pragma once

#include <QLabel>
#include <QString>

// A status-bar panel that keeps the whole text it is given and, when that
// text is wider than the panel, shows it cut in the middle, so that both
// ends (what the text is about, and a file's name and size) stay in view;
// the whole text is then the panel's tool tip.
class WindowStatusBarPanel : public QLabel {
  public:
    explicit WindowStatusBarPanel(QWidget* parent = nullptr);

    void SetWholeText(const QString& text);
    QString WholeText() const { return wholeText_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowFitted();

    QString wholeText_;
};
