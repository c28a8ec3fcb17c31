/*
 * Turns an 8-bit level into a waterfall colour for a numbered palette: greys and a two-part ramp
 * are set directly, the rest go through HLSToRGB, whose channels come from HueToRGB.
 */
#include <cmath>

#include "utilities/GeneralUtilities.h"

namespace GeneralUtilities {

namespace {

int Component(float fraction) {
    return static_cast<int>(std::nearbyint(255.0f * fraction));
}

}  // namespace

float HueToRGB(float m1, float m2, float h) {
    while (h > 360.0f) {
        h -= 360.0f;
    }
    while (h < 0.0f) {
        h += 360.0f;
    }
    // Hue is first wrapped into [0, 360]; the channel rises over the first 60 degrees, holds m2 up
    // to 180, and falls back to m1 by 240.
    if (h < 60.0f) {
        return m1 + (m2 - m1) * h / 60.0f;
    }
    if (h < 180.0f) {
        return m2;
    }
    if (h < 240.0f) {
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    }
    return m1;
}

std::uint32_t HLSToRGB(float h, float l, float s) {
    const float m2 = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    // Zero saturation gives a grey at the lightness: l = 0.5 gives 128 on each channel.
    if (s == 0.0f) {
        const int grey = Component(l);
        return Rgb(grey, grey, grey);
    }
    // Red samples the hue 120 degrees ahead and blue 120 degrees behind.
    return Rgb(Component(HueToRGB(m1, m2, h + 120.0f)), Component(HueToRGB(m1, m2, h)),
               Component(HueToRGB(m1, m2, h - 120.0f)));
}

std::uint32_t PaletteColour(std::uint8_t level, std::int16_t palette) {
    const int v = level;
    const float fv = static_cast<float>(v);
    switch (palette) {
        case 0:
            return Rgb(v, v, v);
        case 1:
            return Rgb(255 - v, 255 - v, 255 - v);
        case 2: {  // hot metal
            if (v == 0) {
                return 0;
            }
            const float r = fv / 256.0f;
            return HLSToRGB(fv + 180.0f, 0.1f + 0.9f * r * r, 1.0f);
        }
        case 3:  // rainbow
            return HLSToRGB(255.0f - fv, v == 0 ? 0.3f : 0.5f, 1.0f);
        case 4:  // spectrum 5
            if (v == 0) {
                return 0;
            }
            return HLSToRGB(255.0f - fv, 0.1f + 0.4f * fv / 255.0f, 1.0f);
        default:  // spectrum 6
            if (v == 0) {
                return 0;
            }
            // Up to 127 the ramp runs blue to green; from 128 red climbs two per step while green
            // falls, so 200 gives red 144, green 55.
            if (v <= 127) {
                return Rgb(0, v, 127 - v);
            }
            return Rgb(2 * (v - 128), 255 - v, 0);
    }
}

}  // namespace GeneralUtilities
