#pragma once

#include <QStringList>

// A whole settings block in Spectrum mode with receiver type MV-220A and data
// mode Avg, as written on 7 July 2004.
inline const QStringList kExampleBlock = {
    "StartSettings 07/07/2004",
    "PersistenceOn False",
    "Persistence 5",
    "WaterfallOn True",
    "Palette 3",
    "Update 1",
    "MarkerOn True",
    "Poll 1000",
    "MonitorMode 1",
    "Span 1000000",
    "Centre 5000000",
    "Receiver MV-220A",
    "RXMode NFM",
    "RXStep 25000",
    "RXAtten False",
    "RBW 1",
    "Amp -10",
    "DataMode 2",
    "Samples 8",
    "EndSettings ",
};
