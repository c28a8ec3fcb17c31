/*
 * Feeds a settings or history file through a LineReader into a SettingsLineReader. Each line goes
 * through ApplyNextLine, which both loops use and which adds the line's full length plus two to
 * the byte count. SkipHeader counts its dropped line the same way.
 */
#include "main_window/files/SettingsStreamReader.h"

SettingsStreamReader::SettingsStreamReader(QIODevice& device, SettingsLineReader& settings)
    : lines_(device), settings_(settings) {}

void SettingsStreamReader::SkipHeader() {
    if (const auto line = lines_.ReadLine()) {
        // Length, not the kept text's size, is added, so a cut line still counts at its full
        // length.
        bytesRead_ += line->Length + 2;
    }
}

std::optional<SettingsLineReader::Result> SettingsStreamReader::ApplyNextLine() {
    const auto line = lines_.ReadLine();
    if (!line) {
        return std::nullopt;
    }
    bytesRead_ += line->Length + 2;
    // What the line reader kept of a longer line would read as another value.
    if (line->Length > line->Text.size()) {
        return SettingsLineReader::Result::ConversionFailure;
    }
    // Latin-1 turns each byte into one character of the same value.
    return settings_.ApplySettingsLine(QString::fromLatin1(line->Text));
}

SettingsStreamReader::Outcome SettingsStreamReader::ReadToScanLine() {
    while (const auto result = ApplyNextLine()) {
        switch (*result) {
            case SettingsLineReader::Result::DataLine:
                return Outcome::ScanLine;
            case SettingsLineReader::Result::ConversionFailure:
                return Outcome::Failure;
            case SettingsLineReader::Result::Applied:
                break;
        }
    }
    return Outcome::End;
}

SettingsStreamReader::Outcome SettingsStreamReader::ApplyAll(const std::function<bool()>& stop) {
    while (!stop()) {
        const auto result = ApplyNextLine();
        if (!result) {
            return Outcome::End;
        }
        // A data line is applied and passed over here; only a failure or the end of the file ends
        // the loop before stop does.
        if (*result == SettingsLineReader::Result::ConversionFailure) {
            return Outcome::Failure;
        }
    }
    return Outcome::Stopped;
}
