#pragma once
// Root finding on a bracket: Brent's method, which keeps the bracket of a
// bisection and the speed of interpolation where the function is smooth.

#include <cmath>
#include <utility>

namespace orvane::design {

// A root of f in [a, b], where f(a) and f(b) have opposite signs (or one is
// zero), to within `tolerance`.
template <class F>
double brentRoot(F&& f, double a, double b, double fa, double fb, double tolerance)
{
    if (fa == 0) return a;
    if (fb == 0) return b;
    double c = a, fc = fa, d = b - a, e = d;
    for (int iteration = 0; iteration < 200; ++iteration) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * 1e-16 * std::fabs(b) + 0.5 * tolerance;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0) return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double r = fb / fc, t = fa / fc;
                p = s * (2 * m * t * (t - r) - (b - a) * (r - 1));
                q = (t - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            else p = -p;
            if (2 * p < std::fmin(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

// The first depth in (from, to] at which f falls from above zero to zero or
// below, looked for in `steps` equal steps and then refined; false when it
// does not fall there.
template <class F>
bool firstFall(F&& f, double from, double to, int steps, double tolerance, double& root)
{
    double a = from, fa = f(a);
    for (int k = 1; k <= steps; ++k) {
        const double b = from + (to - from) * k / steps;
        const double fb = f(b);
        if (fa > 0 && fb <= 0) {
            root = brentRoot(f, a, b, fa, fb, tolerance);
            return true;
        }
        a = b;
        fa = fb;
    }
    return false;
}

}  // namespace orvane::design
