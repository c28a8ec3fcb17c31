#pragma once

#include <cstdint>

#include "utilities/FrequencyHz.h"

// Receiver step and span in whole hertz.
using StepHz = std::int32_t;

// The Channel-mode range: start, channel step and end.
struct ChannelData {
    FrequencyHz Start;
    FrequencyHz Step;
    FrequencyHz End;

    friend bool operator==(const ChannelData&, const ChannelData&) = default;
};
