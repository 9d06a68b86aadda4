#pragma once
// The camera that frames the board. Its distance follows the board's size
// (the wider of a width and a height measure, never below a minimum); a
// board that would still reach past the screen band set aside for it (wide
// boards on a tall screen, as transposed loop levels are) is framed from
// further back, and the board is centred in that band.

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace painting {

class GridCameraController : public engine::Component {
 public:
  float minDistance = 35;
  float xCoef = 3.5f;
  float yCoef = 3;
  // Where the camera looks before the board is centred in its band.
  engine::Vector3 lookAt{0, 0, 0};
  // The part of the screen (viewport units, from the bottom left) the board
  // must stay inside: clear of the top bar and victory text above, and of
  // the skip button, native ad and banner below.
  engine::Rect band{0.03f, 0.32f, 0.94f, 0.44f};
  // Height of the board's boxes: floor bottoms to wall tops.
  float boardBottom = -0.55f;
  float boardTop = 0.45f;

  static float CameraDistance(int fieldSizeX, int fieldSizeY, float ratio, float minDistance = 35, float xCoef = 3.5f,
                              float yCoef = 3);
  void Init();
  void SetupCameraDistance();
  float distance() const { return distance_; }
  // The board's box on the screen (viewport units) as the camera stands now.
  engine::Rect BoardOnScreen() const;

  void Start() override;
  // A changed screen (a turned device, a resized window) frames the board again.
  void LateUpdate() override;

 private:
  void FitIntoBand();
  bool Corners(engine::Vector3 (&corners)[8]) const;

  float distance_ = 35;
  bool framed_ = false;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace painting
