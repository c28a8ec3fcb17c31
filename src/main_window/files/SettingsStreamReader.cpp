#include "main_window/files/SettingsStreamReader.h"

SettingsStreamReader::SettingsStreamReader(QIODevice& device, SettingsLineReader& settings)
    : lines_(device), settings_(settings) {}

void SettingsStreamReader::SkipHeader() {
    if (const auto line = lines_.ReadLine()) {
        bytesRead_ += line->Length + 2;
    }
}

SettingsStreamReader::Outcome SettingsStreamReader::ReadToScanLine() {
    while (const auto line = lines_.ReadLine()) {
        bytesRead_ += line->Length + 2;
        switch (settings_.ApplySettingsLine(QString::fromLatin1(line->Text))) {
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

SettingsStreamReader::Outcome SettingsStreamReader::ApplyAll() {
    Outcome outcome;
    while ((outcome = ReadToScanLine()) == Outcome::ScanLine) {
    }
    return outcome;
}
