#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The About box: version and date of the program file, the maker's contact
// block and, while the unit link is up, its status and the unit's firmware.
// It is made anew for every showing, so it reflects the link at that moment.
class frmAbout : public QDialog {
    Q_OBJECT

  public:
    // The link's state as it is when the box opens; the date shown is that of
    // the running program's own file.
    frmAbout(bool connected, const QString& status, const QString& version,
             QWidget* parent = nullptr);
    // As above, with the date taken from the file at executablePath.
    frmAbout(bool connected, const QString& status, const QString& version,
             const QString& executablePath, QWidget* parent = nullptr);

  private:
    void BuildControls();
    void FillTexts(bool connected, const QString& status, const QString& version,
                   const QString& executablePath);

    QLabel* lblVersion_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
