#include "chart/ctlChartSpectrum.h"
#include "main_window/ActivityLamp.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/files/WindowFiles.h"
#include "main_window/frmDisplay.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmTavo.h"
#include "utilities/Clock.h"

void frmDisplay::Timer1_Timer() {
    const float t = services_.Clock.SecondsOfDay();
    if (!scheduler_.IsDue(t, PollPeriod_)) {
        return;
    }
    // Once a day, and whenever the clock was set back, everything is read
    // back before the cycle's own work.
    if (scheduler_.DueTimesWentBack() && Tavo_->Connected()) {
        ReadUnitSettings();
    }
    scheduler_.Advance(t, PollPeriod_);

    if (Tavo_->Connected()) {
        StatusBar1->SetLamp(ActivityLamp::kLargeDot);
        UpdateData();
        const std::int16_t check = scheduler_.NextCheck();
        if (check > 0) {
            MakeCheck(check);
        }
        StatusBar1->SetLamp(ActivityLamp::kSmallDot);
    } else if (Tavo_->CommPort() > 0) {
        StatusBar1->SetLamp(ActivityLamp::kSmallDot);
        Tavo_->Connect();
        ShowLinkStatus();
        StatusBar1->SetLamp(ActivityLamp::kPlain);
    } else {
        StatusBar1->SetLamp(ActivityLamp::kPlain);
    }
}

void frmDisplay::UpdateData() {
    const QByteArray scan = Tavo_->GetData();
    ctlChartSpectrum1->SetData(scan);
    ctlChartSpectrum1->Refresh();
    if (!Files_->Recording()) {
        ShowLinkStatus();
        return;
    }
    // Writes the scan line and shows the file and its size; a failed write
    // stops the recording instead.
    Files_->AppendScanLine(scan);
}

void frmDisplay::Command1_Click() {
    if (Tavo_->Connected()) {
        UpdateData();
    }
}

// A difference means the unit was changed on its own front panel, or a read
// failed; only a link that is still up is worth reading back.
void frmDisplay::ReadBackIfDifferent(bool different) {
    if (different && Tavo_->Connected()) {
        ReadUnitSettings();
    }
}

void frmDisplay::MakeCheck(std::int16_t check) {
    switch (check) {
        case 1:
            ReadBackIfDifferent(Tavo_->RXType() != ctlFrequency1->RX());
            break;
        case 2:
            ReadBackIfDifferent(Tavo_->RXStep() != ctlFrequency1->Step());
            break;
        case 3:
            ReadBackIfDifferent(Tavo_->RXAtten() != ctlFrequency1->Atten());
            break;
        case 4:
            ReadBackIfDifferent(Tavo_->RXMode() != ctlFrequency1->Mode());
            break;
        case 5:
            ReadBackIfDifferent(Tavo_->TavoAmp() != ctlDataMode1->Amp());
            break;
        case 6:
            ReadBackIfDifferent(Tavo_->TavoDataMode() != ctlDataMode1->DataMode());
            break;
        case 7:
            ReadBackIfDifferent(Tavo_->TavoRBW() != ctlDataMode1->RBW());
            break;
        case 8:
            ReadBackIfDifferent(Tavo_->TavoSamples() != ctlDataMode1->Samples());
            break;
        case 9:
            ReadBackIfDifferent(Tavo_->TavoMonitorMode() != ctlMonitorMode1->MonitorMode());
            break;
        case 10:
            if (ctlMonitorMode1->MonitorMode() != 3) {
                ReadBackIfDifferent(FrequencyHz::FromWholeHz(Tavo_->TavoSpan()) !=
                                    ctlMonitorMode1->fSpan());
                ReadBackIfDifferent(Tavo_->TavoCentre() != ctlMonitorMode1->fCentre());
            } else {
                // Read once; each part meets the panels as the read-backs leave them.
                const ChannelData ch = Tavo_->TavoChData();
                ReadBackIfDifferent(ch.Start != ctlMonitorMode1->fStart());
                ReadBackIfDifferent(ch.Step != ctlMonitorMode1->fCentre());
                ReadBackIfDifferent(ch.End != ctlMonitorMode1->fEnd());
                ReadBackIfDifferent(Tavo_->TavoMarkerFreq() != ctlChartSpectrum1->RXFreq());
            }
            break;
        default:
            break;
    }
}
