/*
 * Holds the fixed receiver mode names and receiver types, and maps between one-based codes and
 * names: code n is table entry n - 1, and a code outside 1 to the table size gives "ERR", a name
 * not found gives 0.
 */
#include <array>

#include "utilities/GeneralUtilities.h"

namespace GeneralUtilities {

namespace {

// Three names carry a leading blank; they are stored and compared as they stand.
constexpr std::array<const char*, kReceiverModeCount> kModeNames = {
    "WFM",  "NFM", "SFM", "WAM", " AM", "NAM", "LSB",  "USB", " CW",
    "AUTO", "AMW", " FM", "FMN", "AMN", "CWN", "WFM1", "WFM2"};

// One receiver type: its name and the one-based mode codes it offers, each an index into
// kModeNames plus one.
struct ReceiverType {
    const char* name;
    std::initializer_list<std::int16_t> modes;
    bool attenuator;
};

// Entry order fixes each type's code: "Other (10M)" is 1, "MV-410" is 3, "Tavo-ZX" is 11.
const std::array<ReceiverType, kReceiverTypeCount> kReceiverTypes = {{
    {"Other (10M)", {}, false},
    {"Other (45M)", {}, false},
    {"MV-410", {5, 7, 8, 9, 10, 16, 17}, true},
    {"MV-220A", {1, 2, 5, 7, 8, 9}, true},
    {"MV-770(10M)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
    {"MV-770(45M)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
    {"MV-740", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
    {"MV-PRIME", {1, 2, 5, 7, 8, 9, 10, 12}, true},
    {"KX-330", {1, 5, 7, 8, 9, 11, 12, 13, 14, 15}, false},
    {"KX-310", {1, 5, 7, 8, 11, 12, 13}, false},
    {"Tavo-ZX", {1, 2, 3, 4, 5}, true},
}};

const ReceiverType* FindType(std::int16_t code) {
    return code >= 1 && code <= kReceiverTypeCount ? &kReceiverTypes[code - 1] : nullptr;
}

}  // namespace

QString ModeName(std::int16_t code) {
    return code >= 1 && code <= kReceiverModeCount ? QString::fromLatin1(kModeNames[code - 1])
                                                   : QStringLiteral("ERR");
}

// Match is exact and case-sensitive, so " AM" gives code 5 while "AM" gives 0.
std::int16_t ModeCode(const QString& name) {
    for (int i = 0; i < kReceiverModeCount; ++i) {
        if (name == QLatin1String(kModeNames[i])) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    return 0;
}

QString RXName(std::int16_t code) {
    const ReceiverType* type = FindType(code);
    return type ? QString::fromLatin1(type->name) : QStringLiteral("ERR");
}

std::int16_t RXCode(const QString& name) {
    for (int i = 0; i < kReceiverTypeCount; ++i) {
        if (name == QLatin1String(kReceiverTypes[i].name)) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    return 0;
}

ReceiverModeList RXModeList(std::int16_t code) {
    const ReceiverType* type = FindType(code);
    if (!type) {
        return {QStringLiteral("ERR"), {}};
    }
    // The mode list is copied from the type's initializer list, keeping the table's order.
    return {QString::fromLatin1(type->name), QList<std::int16_t>(type->modes)};
}

bool RXHasAtten(std::int16_t code) {
    // Decided from the code alone, not from the table: codes 3 to 8 and 11 report an attenuator,
    // every other value none.
    return (code >= 3 && code <= 8) || code == 11;
}

}  // namespace GeneralUtilities
