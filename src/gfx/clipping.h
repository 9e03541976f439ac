#pragma once

namespace tolva {

// Visibility tests against the view window xmin..xmax × ymin..ymax (world
// coordinates, in practice ViewX1, ViewY1, ViewX2, ViewY2).

// Outside code: 8 above, 4 below, 2 right, 1 left. A point on an edge, or
// within 1e-12 inside it, counts as outside that edge.
int ClipCode(double x, double y, double xmin, double ymin, double xmax, double ymax);

// 0 inside, 2 outside.
int ClipPointTest(double x, double y, double xmin, double ymin, double xmax, double ymax);

// 0 both corners inside, 2 both outside on a common side, 1 otherwise.
int ClipBoxTest(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax);

// Clips the segment in place: 0 unchanged (inside), 1 clipped, 2 nothing
// visible. Every cut interpolates from the unclipped segment; a segment
// passing outside a corner may come back as 1 with ends outside the window,
// which the canvas then leaves out.
int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax);

}  // namespace tolva
