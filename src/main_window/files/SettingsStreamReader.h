#pragma once

#include <QIODevice>
#include <cstdint>

#include "main_window/files/LineReader.h"
#include "main_window/files/SettingsLineReader.h"

// Reads a settings file or a history file line by line into a settings
// reader, counting the bytes consumed (every line with two for its end).
class SettingsStreamReader {
  public:
    enum class Outcome { ScanLine, End, Failure };

    SettingsStreamReader(QIODevice& device, SettingsLineReader& settings);

    // Drops the first line whatever it holds.
    void SkipHeader();
    // Applies lines up to and including the next scan line. A read failure
    // counts as the end of the file.
    Outcome ReadToScanLine();
    // Applies every line to the end of the file or to a conversion failure.
    Outcome ApplyAll();

    bool AtEnd() { return lines_.AtEnd(); }
    std::int64_t BytesRead() const { return bytesRead_; }

  private:
    LineReader lines_;
    SettingsLineReader& settings_;
    std::int64_t bytesRead_ = 0;
};
