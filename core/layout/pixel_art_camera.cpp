/*
 * Recomputes the orthographic size every frame, so it follows a resized screen; 1280 pixels with
 * the default fields give 1280 / 64 / 2 = 10.
 */
#include "core/layout/pixel_art_camera.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

void PixelArtCamera::Start() {
  myCamera = GetComponent<engine::Camera>();
  if (myCamera) myCamera->SetOrthographic(true);
}

void PixelArtCamera::Update() {
  if (!myCamera) return;
  myCamera->SetOrthographicSize(static_cast<float>(engine::Screen::height()) / pixelBaseSize / scale);
}
