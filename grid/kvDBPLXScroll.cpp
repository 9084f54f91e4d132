// kvDBPLX: the scroll-bar imitation of the list-box, lookup-list and memo images.
//
// The picture is the platform's (StdCtrls' DrawScrollBars, which the live controls share), drawn
// with the grid's metric fields of the paint and its cached track pattern: FTrackPattern is made
// by the first dithered new-look track and kept until a colour or system-colour change or the
// grid's destruction drops it.
#include "grid/kvDBPLX.h"

void TkvDBPLX::DrawScrollBars(const TRect& R, TScrollStyle ScrollBars, double HPosition,
                              double VPosition, double VPage) {
    const TScrollBarMetrics metrics{FVScrollWidth, FVScrollArrowHeight, FHScrollArrowWidth,
                                    FHScrollHeight, FScrollInset};
    ::DrawScrollBars(Canvas(), R, ScrollBars, HPosition, VPosition, VPage, metrics, FDitherTrack,
                     FTrackPattern);
}
