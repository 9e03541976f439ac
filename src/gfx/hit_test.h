#pragma once

#include "gfx/geometry.h"

// Whether a search point lies on or in a curve or a curved solid, for picking.
//
// Every shape is an ellipse with centre (cx, cy), first semi-axis r, ratio he
// of the second semi-axis to the first and tilt ka; an arc adds its start sa
// and sweep da (parametric angles, radians, negative sweeps run clockwise).
// The search point is (sx, sy) with tolerance tol: the half-side of a square
// around a point, the half-width of a band around an outline. The tests with
// a pick point return it in (hx, hy): the end, quarter or corner point that
// was hit, else the centre.

namespace tolva {

// On the whole outline; picks a quarter point within tol, else the centre.
bool HitEllipse(double cx, double cy, double r, double he, double ka, double sx, double sy, double tol, double& hx,
                double& hy);

// Near an end point (picked), or on the arc (picks the centre).
bool HitArc(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
            double tol, double& hx, double& hy);

// HitEllipse when full is set or da is a whole turn (or none), else HitArc.
bool HitCurve(bool full, double cx, double cy, double r, double he, double sa, double da, double ka, double sx,
              double sy, double tol, double& hx, double& hy);

// Inside the ellipse widened by tol.
bool InEllipse(double cx, double cy, double r, double he, double ka, double sx, double sy, double tol);

// Inside the sector of the arc.
bool InSector(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
              double tol);

// Inside the segment between the arc and its chord.
bool InSegment(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
               double tol);

// The arc's start and end points and the crossing of its end tangents (the
// centre when the tangents are parallel).
void CornerPoints(double cx, double cy, double r, double he, double sa, double da, double ka, TPointD& start,
                  TPointD& end, TPointD& corner);

// Inside the region between the arc and its two end tangents.
bool InCorner(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
              double tol);

// Inside the ring sector between the outer ellipse (r, he) and the inner one
// (ri, RingInnerRatio of the ring flag).
bool InRing(int ring, double cx, double cy, double r, double he, double sa, double da, double ka, double ri, double sx,
            double sy, double tol);

// The solids: inside, or on the outline; pick points as the outline tests,
// else the centre.
bool HitSolidEllipse(double cx, double cy, double r, double he, double ka, double sx, double sy, double tol, double& hx,
                     double& hy);
bool HitSolidSector(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                    double tol, double& hx, double& hy);
bool HitSolidSegment(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                     double tol, double& hx, double& hy);
// Also near the corner point, which is then picked.
bool HitSolidCorner(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                    double tol, double& hx, double& hy);
// Near an end of the outer or inner arc (picked), or inside the ring sector.
bool HitSolidRing(int ring, double cx, double cy, double r, double ri, double he, double sa, double da, double ka,
                  double sx, double sy, double tol, double& hx, double& hy);

}  // namespace tolva
