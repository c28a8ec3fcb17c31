#pragma once

#include <QDate>
#include <cstdint>

#include "utilities/FrequencyHz.h"

// The window's whole configuration as a settings block writes it.
struct SettingsValues {
    QDate Date;

    // Display settings dialog.
    bool PersistenceEnable = false;
    std::int32_t Persistence = 0;
    bool WaterfallEnable = false;
    std::int16_t PaletteIndex = 0;
    std::int32_t Update = 0;
    bool MarkerEnable = false;

    // Communication settings dialog, ms.
    std::int32_t Poll = 0;

    // Monitor panel; in Channel mode Centre is unused and Start, Step and End
    // are the channel range.
    std::int16_t MonitorMode = 0;
    FrequencyHz Span;
    FrequencyHz Centre;
    FrequencyHz Start;
    FrequencyHz Step;
    FrequencyHz End;
    // The chart's receiver line.
    FrequencyHz MarkerFrequency;

    // Receiver panel.
    std::int16_t Receiver = 0;
    std::int16_t RXMode = 0;
    std::int32_t RXStep = 0;
    bool RXAtten = false;

    // Data-mode panel.
    std::int16_t RBW = 0;
    std::int16_t Amp = 0;
    std::int16_t DataMode = 0;
    std::int16_t Samples = 0;
};
