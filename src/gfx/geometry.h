#pragma once

// Plain geometric helpers on doubles shared by the drawing, extents and
// picking code. Angles are radians, lengths drawing millimetres. None keeps
// state and none throws.

namespace tolva {

// A point in world coordinates.
struct TPointD {
    double x = 0.0;
    double y = 0.0;
};

// Rounds half away from zero. Values beyond the int range are clamped to it
// and NaN gives 0.
int RoundHalf(double x);

void SwapVal(double& a, double& b);

// Turns (x, y) counter-clockwise by ang about (cx, cy): the new x and y.
double RotX(double x, double y, double cx, double cy, double ang);
double RotY(double x, double y, double cx, double cy, double ang);

// Direction of (dx, dy) in [0, 2π); 0 for a zero vector.
double AngleOf(double dx, double dy);

double Dist(double x1, double y1, double x2, double y2);

// Equality within 1e-10.
bool EqualVal(double a, double b);
bool EqualPt(double x1, double y1, double x2, double y2);

// Signed distance of (px, py) from the line through (x1, y1) towards
// (x2, y2); positive on the left.
double SideDist(double x1, double y1, double x2, double y2, double px, double py);

// Crossing of the line through 1-2 with the line through 3-4: 0 when they are
// parallel (ix, iy untouched), 1 when the crossing lies within both segments'
// bounding boxes, 2 when it lies outside. Slopes and bounds use a tolerance
// of 1e-8 (LineCross) or 1e-12 (LineCrossFine).
int LineCross(double& ix, double& iy, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4);
int LineCrossFine(double& ix, double& iy, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);

// (x, y) lies in the square of half-side tol around (sx, sy), edges included.
bool HitPoint(double x, double y, double sx, double sy, double tol);

// The point at parametric angle t of the ellipse with centre (cx, cy), first
// semi-axis r, ratio he of the second semi-axis to the first, tilted by ka.
TPointD EllipsePoint(double cx, double cy, double r, double he, double ka, double t);

// Ratio of the second semi-axis to the first of a ring's inner ellipse (first
// semi-axis ri) inside the outer one (r, he). Ring flag 0 keeps he; ring flag 1
// keeps the band between the two ellipses equally wide on both axes. An inner
// radius of 0, or any ratio that does not come out finite, keeps he: the inner
// ellipse is then the centre point.
double RingInnerRatio(int ring, double r, double he, double ri);

}  // namespace tolva
