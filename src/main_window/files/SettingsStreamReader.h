#pragma once

#include <QIODevice>
#include <cstdint>
#include <functional>
#include <optional>

#include "main_window/files/LineReader.h"
#include "main_window/files/SettingsLineReader.h"

// Reads a settings file or a history file line by line into a settings
// reader, counting the bytes consumed (every line with two for its end).
class SettingsStreamReader {
  public:
    enum class Outcome { ScanLine, End, Failure, Stopped };

    SettingsStreamReader(QIODevice& device, SettingsLineReader& settings);

    // Drops the first line whatever it holds.
    void SkipHeader();
    // Applies lines up to and including the next scan line. A read failure
    // counts as the end of the file; a line longer than the line reader
    // keeps fails as a value that does not convert.
    Outcome ReadToScanLine();
    // Applies every line to the end of the file or to a failing line; stops
    // before the next line, the first one included, once `stop` says so.
    Outcome ApplyAll(const std::function<bool()>& stop);

    bool AtEnd() { return lines_.AtEnd(); }
    std::int64_t BytesRead() const { return bytesRead_; }

  private:
    // The next line's result, or nothing at the end of the file.
    std::optional<SettingsLineReader::Result> ApplyNextLine();

    LineReader lines_;
    SettingsLineReader& settings_;
    std::int64_t bytesRead_ = 0;
};
