// nearest_colour.cpp: the nearest palette entry by a walk along the palette's principal
// direction. The distance along a unit direction is never more than the distance
// itself, so an entry farther along it than the best distance found cannot be nearer,
// nor can any beyond it on the same side.
#include "hosts/import/indexed/nearest_colour.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

// Room for the rounding of the measured distances (floats, a few parts in ten million)
// when they are compared with places along the direction (doubles).
constexpr double rounding_share = 1e-5;
constexpr double rounding_floor = 1e-4;

// The direction in which the colours spread most: the principal axis of their
// covariance, by power iteration.
std::array<double, 3> principal_direction(const std::vector<std::array<float, 3>>& colours) {
    double mean[3] = {0, 0, 0};
    for (const auto& c : colours)
        for (size_t i = 0; i < 3; ++i) mean[i] += c[i] / double(colours.size());
    double covariance[3][3] = {};
    for (const auto& c : colours)
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j) covariance[i][j] += (c[i] - mean[i]) * (c[j] - mean[j]);
    std::array<double, 3> v{0.577, 0.578, 0.579};
    for (int round = 0; round < 32; ++round) {
        std::array<double, 3> next{};
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j) next[i] += covariance[i][j] * v[j];
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (!(length > 0)) return {1, 0, 0};
        for (size_t i = 0; i < 3; ++i) v[i] = next[i] / length;
    }
    return v;
}

}  // namespace

double NearestColour::along(const float (&colour)[3]) const {
    return direction_[0] * colour[0] + direction_[1] * colour[1] + direction_[2] * colour[2];
}

NearestColour::NearestColour(const std::vector<std::array<uint8_t, 3>>& palette) {
    for (const auto& colour : palette) colours_.push_back({float(colour[0]), float(colour[1]), float(colour[2])});
    if (colours_.empty()) return;
    direction_ = principal_direction(colours_);
    for (size_t i = 0; i < colours_.size(); ++i) {
        const float colour[3] = {colours_[i][0], colours_[i][1], colours_[i][2]};
        sorted_.push_back({colours_[i], uint32_t(i), along(colour)});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return a.along < b.along; });
    first_place_ = sorted_.front().along;
    bucket_width_ = std::max(1e-9, (sorted_.back().along - first_place_) / buckets);
    size_t at = 0;
    for (size_t bucket = 0; bucket <= buckets; ++bucket) {
        while (at < sorted_.size() && sorted_[at].along < first_place_ + double(bucket) * bucket_width_) ++at;
        bucket_start_[bucket] = uint16_t(at);
    }
}

size_t NearestColour::operator()(const float (&wanted)[3], size_t guess) const {
    if (colours_.empty()) return 0;
    size_t best = guess < colours_.size() ? guess : 0;
    float best_distance = distance(wanted, colours_[best]);
    double reach = best_distance * (1 + rounding_share) + rounding_floor;
    const double place = along(wanted);
    // Returns false once the entry, and all beyond it, are too far along.
    const auto consider = [&](const Entry& entry) {
        const double apart = place - entry.along;
        if (apart * apart > reach) return false;
        const float d = distance(wanted, entry.colour);
        if (d < best_distance || (d == best_distance && entry.index < best)) {
            best_distance = d;
            best = entry.index;
            reach = best_distance * (1 + rounding_share) + rounding_floor;
        }
        return true;
    };
    // From the first entry of the place's bucket upwards (those still below the place
    // measured without ending the walk), then downwards from there.
    const double bucket = std::clamp((place - first_place_) / bucket_width_, 0.0, double(buckets));
    const size_t middle = bucket_start_[size_t(bucket)];
    for (size_t i = middle; i < sorted_.size(); ++i) {
        const bool below = sorted_[i].along < place;
        if (!consider(sorted_[i]) && !below) break;
    }
    for (size_t i = middle; i > 0 && consider(sorted_[i - 1]); --i) {
    }
    return best;
}

}  // namespace pictures
