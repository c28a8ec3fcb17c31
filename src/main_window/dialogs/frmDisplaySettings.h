#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class PalettePreview;

// The display options of the chart: marker, waterfall, peak following with its
// persistence time, waterfall update rate and palette. Values written from
// code are stored silently; what the operator changes is collected in a bit
// mask that is read once the dialog has closed.
class frmDisplaySettings : public QDialog {
    Q_OBJECT

  public:
    // Bits of the change mask.
    static constexpr std::int32_t kWaterfallChanged = 4;
    static constexpr std::int32_t kPersistenceChanged = 8;
    static constexpr std::int32_t kPaletteChanged = 16;
    static constexpr std::int32_t kMarkerChanged = 64;

    explicit frmDisplaySettings(QWidget* parent = nullptr);

    bool PersistenceEnable() const { return persistenceEnable_; }
    void setPersistenceEnable(bool value);
    bool WaterfallEnable() const { return waterfallEnable_; }
    void setWaterfallEnable(bool value);
    bool MarkerEnable() const { return markerEnable_; }
    void setMarkerEnable(bool value);

    // Seconds per waterfall line; only values that a row carries are taken.
    std::int32_t Update() const { return update_; }
    void setUpdate(std::int32_t value);
    // Peak persistence in seconds, -1 for "life"; only values that a row
    // carries are taken.
    std::int32_t Persistence() const { return persistence_; }
    void setPersistence(std::int32_t value);
    // Row of the palette list; values outside the list are ignored.
    std::int16_t PaletteIndex() const { return paletteIndex_; }
    void setPaletteIndex(std::int16_t value);

    // The bits the operator has set since the last read; reading clears them.
    std::int32_t Change();

  signals:
    void Changed(std::int32_t Setting);

  public slots:
    // Only OK closes the dialog: Escape and the window's close request do not.
    void reject() override;

  private:
    void BuildControls();
    void OperatorChanged(std::int32_t bit);
    void SelectRowWithData(QComboBox* list, std::int32_t value);

    void OnPaletteSelected(int row);
    void OnPersistenceSelected(int row);
    void OnUpdateSelected(int row);
    void OnMarkerToggled(bool checked);
    void OnPeakFollowingToggled(bool checked);
    void OnWaterfallToggled(bool checked);

    QCheckBox* chkMarker_ = nullptr;
    QCheckBox* chkWaterfall_ = nullptr;
    QCheckBox* chkPersistence_ = nullptr;
    QComboBox* cboUpdate_ = nullptr;
    QComboBox* cboPersistence_ = nullptr;
    QComboBox* cboPalette_ = nullptr;
    PalettePreview* preview_ = nullptr;
    QPushButton* okButton_ = nullptr;

    bool persistenceEnable_ = false;
    bool waterfallEnable_ = false;
    bool markerEnable_ = false;
    std::int32_t update_ = 0;
    std::int32_t persistence_ = 0;
    std::int16_t paletteIndex_ = 0;
    std::int32_t change_ = 0;
    bool updating_ = false;
};
