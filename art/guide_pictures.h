#pragma once

// The how-to-play pictures: small scenes of the game's own table and cards, one per page of
// the guide, designed on a kGuidePictureWidth x kGuidePictureHeight box and painted at
// whatever pixel size they are shown.

#include "engine/paint/paint.h"

namespace art {

// Page 0 the foundations being built, 1 a suit from ace to king, 2 a red four going onto a
// black five, 3 a run moving between columns, 4 a king's run going to an empty column, 5 the
// stock drawn onto the waste and the empty stock turned over.
void PaintGuidePicture(engine::PaintContext& ctx, int page);

}  // namespace art
