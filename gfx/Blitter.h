#pragma once
// The one drawing operation of the game: a clipped copy of a bitmap into a surface.

class Bitmap;
class Surface;

// Copies source so that its top-left pixel lands on target pixel (x, y), clipped to the
// target. Pixels of kTransparentIndex are skipped when the source has transparency.
void blit(Surface& target, const Bitmap& source, int x, int y);
