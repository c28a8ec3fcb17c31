#include "chart/ctlChartSpectrum.h"
#include "main_window/WindowLayout.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/frmDisplay.h"
#include "panels/playback/ctlPlayback.h"

// The layout works in twips on the client area below the menu bar, the status
// bar included, as the window was designed.
void frmDisplay::Form_Resize() {
    using namespace WindowLayout;
    ctlPlayback1->setVisible(Picture2->isVisibleTo(this));

    const QWidget* client = centralWidget();
    const int statusBarHeight = ToTwips(StatusBar1->height());
    const QSize clientSize(ToTwips(client->width()), ToTwips(client->height()) + statusBarHeight);
    const QRect chart(ToTwips(ctlChartSpectrum1->x()), ToTwips(ctlChartSpectrum1->y()),
                      ToTwips(ctlChartSpectrum1->width()), ToTwips(ctlChartSpectrum1->height()));
    const Result r = Resize(clientSize, statusBarHeight, kTopStrip, kPlaybackStrip,
                            Picture2->isVisibleTo(this), chart);

    Picture2->move(Picture2->x(), ToPixels(r.PlaybackStripTop));
    ctlChartSpectrum1->setGeometry(ToPixels(r.Chart));
}
