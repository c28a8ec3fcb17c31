#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "unit_link/ChannelData.h"
#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "unit_link/SerialPort.h"
#include "utilities/FrequencyHz.h"

class Clock;

// The one owner of the serial port and the only speaker of the unit's command
// protocol. Every exchange blocks the calling thread until its reply line or
// its time limit; callers read Status() to learn how it went.
class frmTavo {
  public:
    frmTavo(PortTable ports, Clock& clock, MessageSink& messages);
    frmTavo(const frmTavo&) = delete;
    frmTavo& operator=(const frmTavo&) = delete;
    ~frmTavo();

    // Link. The port list is made by the first call and kept for the run.
    QStringList GetCommPorts();
    std::int16_t CommPort() const;
    void setCommPort(std::int16_t Port);
    std::int16_t ComDefault() const { return comDefault_; }
    bool Active() const { return active_; }
    QString Status() const { return status_; }
    bool Connected() const { return connected_; }
    QString Version() const { return version_; }
    bool Connect();

    // Receiver.
    std::int16_t RXMode();
    void setRXMode(std::int16_t iMode);
    std::int16_t RXType();
    void setRXType(std::int16_t iType);
    StepHz RXStep();
    void setRXStep(StepHz iStep);
    bool RXAtten();
    void setRXAtten(bool bAtten);

    // Unit.
    std::int16_t TavoAmp();
    void setTavoAmp(std::int16_t value);
    std::int16_t TavoRBW();
    void setTavoRBW(std::int16_t value);
    std::int16_t TavoDataMode();
    void setTavoDataMode(std::int16_t value);
    std::int16_t TavoSamples();
    void setTavoSamples(std::int16_t value);
    std::int16_t TavoMonitorMode();
    void setTavoMonitorMode(std::int16_t value);
    FrequencyHz TavoCentre();
    void setTavoCentre(FrequencyHz value);
    StepHz TavoSpan();
    void setTavoSpan(StepHz value);
    ChannelData TavoChData();
    void setTavoChData(const ChannelData& Ch);
    FrequencyHz TavoMarkerFreq();
    void setTavoMarkerFreq(FrequencyHz value);

    // The parameters that the reads above ask the unit for.
    enum class UnitValue {
        RXMode,
        RXType,
        RXStep,
        RXAtten,
        TavoAmp,
        TavoRBW,
        TavoDataMode,
        TavoSamples,
        TavoMonitorMode,
        TavoCentre,
        TavoSpan,
        TavoChData,
        TavoMarkerFreq,
    };
    static constexpr std::size_t kUnitValueCount =
        static_cast<std::size_t>(UnitValue::TavoMarkerFreq) + 1;
    // Whether the last read of the value that was sent to the unit got a
    // reply, was not refused and read whole as a value; a payload whose
    // number is followed by anything else, which the leading-number reads
    // take in part, is not valid. Reads that fail without being sent (no port
    // open, the link down) leave it as it was. False until the value is first
    // read.
    bool LastReadValid(UnitValue value) const {
        return lastReadValid_[static_cast<std::size_t>(value)];
    }

    // The value of each parameter.
    struct UnitValues {
        std::int16_t RXMode = 0;
        std::int16_t RXType = 0;
        StepHz RXStep = 0;
        bool RXAtten = false;
        std::int16_t TavoAmp = 0;
        std::int16_t TavoRBW = 0;
        std::int16_t TavoDataMode = 0;
        std::int16_t TavoSamples = 0;
        std::int16_t TavoMonitorMode = 0;
        FrequencyHz TavoCentre;
        StepHz TavoSpan = 0;
        ChannelData TavoChData;
        FrequencyHz TavoMarkerFreq;
    };
    // What the last valid read of each value gave; a value counts only while
    // LastReadValid() holds for it.
    const UnitValues& LastValidReads() const { return lastValidReads_; }

    // One scan: the level bytes, or a single 0 byte when the scan command
    // failed (other broken frames give what arrived, see the .cpp).
    QByteArray GetData();

  private:
    bool SendCommand(const QString& command);
    void CommsFailure(const QString& command);

    // A write that reports its own failure unless the unit refused it.
    bool WriteSetting(const QString& command);
    // Every parameter read goes through here: sends the read command, converts
    // the reply's payload with `convert` (nothing when it does not read),
    // notes whether the read was valid and caches what it gives, `failed`
    // when it does not read.
    template <typename T, typename Convert>
    T ReadValue(UnitValue value, T UnitValues::*field, const char* command, Convert convert,
                T failed);
    std::int16_t ReadLeadingInt16(UnitValue value, std::int16_t UnitValues::*field,
                                  const char* command);
    std::int16_t ReadWholeInt16(UnitValue value, std::int16_t UnitValues::*field,
                                const char* command);
    void WriteInt16(const char* command, std::int16_t value, std::int16_t& cache);
    FrequencyHz MarkerStep() const;

    // Time on the seconds-of-day clock since `start`, folded across midnight.
    float SecondsSince(float start) const;
    // Blocks until input arrives or `seconds` have passed.
    SerialPort::WaitResult WaitForInput(float seconds);
    bool WriteLine(const QByteArray& line, float start);
    bool OpenPort(int port, SerialPort::OpenResult* result = nullptr);
    void ReportNoPermission(int port) const;
    void ClosePort();

    PortTable ports_;
    Clock& clock_;
    MessageSink& messages_;
    SerialPort port_;
    int openPort_ = 0;

    QString status_;
    QString reply_;
    bool connected_ = false;
    std::int16_t comDefault_ = 0;
    QString version_;
    bool active_ = false;
    std::optional<QStringList> portList_;

    UnitValues cache_;
    UnitValues lastValidReads_;
    std::array<bool, kUnitValueCount> lastReadValid_{};
};
