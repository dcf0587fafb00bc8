// A small TrueType font put together table by table: a few glyphs made of
// straight contours, a Unicode character map and, when asked, kerning
// pairs. The fuzz seeds start from it, and tests use it where they need
// glyphs of a known shape.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vexa::test {

struct TinyGlyph {
    wchar_t character;    // 0 for the .notdef glyph
    int advance;          // font units
    std::vector<std::vector<std::pair<int, int>>> contours;  // on-curve points, clockwise for ink
};

struct TinyKerning {
    // Positions in the glyph list given to Build, not characters; a negative value draws the pair
    // closer together.
    int left, right, value;  // glyph indices, font units
};

// Stateless: Build fills each table as its own byte vector and joins them behind a directory at
// the end, so offsets are only computed once the sizes are final.
class TinyTrueType {
public:
    static constexpr int kUnitsPerEm = 1000;

    // The font's bytes; glyph 0 of glyphs is .notdef.
    static std::vector<uint8_t> Build(const std::vector<TinyGlyph>& glyphs, const std::vector<TinyKerning>& kerning)
    {
        // Keyed by tag because the table directory must be sorted by tag. The references taken
        // below stay valid as more tables are added, since map insertion never moves existing
        // elements.
        std::map<std::string, std::vector<uint8_t>> tables;
        std::vector<uint8_t>& glyf = tables["glyf"];
        std::vector<uint8_t>& loca = tables["loca"];
        std::vector<uint8_t>& hmtx = tables["hmtx"];
        for (const TinyGlyph& glyph : glyphs) {
            // Short offsets count 16-bit words, hence the halving. It is written before the skip
            // for empty glyphs, so a space gets the same start as its successor, which means no
            // outline.
            U16(loca, int(glyf.size() / 2));
            int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
            Bounds(glyph, &xMin, &yMin, &xMax, &yMax);
            U16(hmtx, glyph.advance), U16(hmtx, xMin);
            if (glyph.contours.empty()) continue;
            U16(glyf, int(glyph.contours.size())), U16(glyf, xMin), U16(glyf, yMin), U16(glyf, xMax), U16(glyf, yMax);
            int points = 0;
            // Stores the index of each contour's last point, counted across the whole glyph: two
            // contours of four points give 3 and 7.
            for (const auto& contour : glyph.contours) U16(glyf, (points += int(contour.size())) - 1);
            U16(glyf, 0);                                           // no instructions
            for (int p = 0; p < points; ++p) glyf.push_back(0x01);  // on curve, 16-bit deltas
            for (int axis = 0; axis < 2; ++axis) {
                // All x deltas come before all y deltas. The previous value restarts at 0 per axis
                // but carries over from one contour to the next. For 'A', x becomes 0, 300, 300
                // and y becomes 0, 700, -700.
                int previous = 0;
                for (const auto& contour : glyph.contours)
                    for (const auto& point : contour) {
                        const int value = axis == 0 ? point.first : point.second;
                        U16(glyf, value - previous);
                        previous = value;
                    }
            }
            // Keeps the halved offsets exact: 'A' takes 29 bytes and is padded to 30, so the next
            // glyph starts at 15.
            if (glyf.size() % 2) glyf.push_back(0);
        }
        // One entry more than there are glyphs, because a glyph's length is the difference between
        // neighbouring offsets.
        U16(loca, int(glyf.size() / 2));

        const int count = int(glyphs.size());
        std::vector<uint8_t>& head = tables["head"];
        U32(head, 0x00010000), U32(head, 0x00010000), U32(head, 0), U32(head, 0x5F0F3CF5), U16(head, 0x000B);
        U16(head, kUnitsPerEm);
        for (int i = 0; i < 4; ++i) U32(head, 0);  // created, modified
        // A fixed bounding box, not one computed from the glyphs, so outlines should stay within
        // -200 to 1000 on both axes.
        U16(head, -200), U16(head, -200), U16(head, 1000), U16(head, 1000);
        U16(head, 0), U16(head, 8), U16(head, 2), U16(head, 0), U16(head, 0);  // short loca offsets

        std::vector<uint8_t>& hhea = tables["hhea"];
        U32(hhea, 0x00010000), U16(hhea, 800), U16(hhea, -200), U16(hhea, 0), U16(hhea, 1000);
        for (int i = 0; i < 3; ++i) U16(hhea, 0);
        U16(hhea, 1), U16(hhea, 0), U16(hhea, 0);
        for (int i = 0; i < 5; ++i) U16(hhea, 0);
        U16(hhea, count);

        std::vector<uint8_t>& maxp = tables["maxp"];
        // The limits declared here, 64 points and 8 contours per glyph, are not checked against
        // the input; raise them before adding a larger glyph.
        U32(maxp, 0x00010000), U16(maxp, count), U16(maxp, 64), U16(maxp, 8);
        for (int i = 0; i < 2; ++i) U16(maxp, 0);
        U16(maxp, 2);
        for (int i = 0; i < 8; ++i) U16(maxp, 0);

        // One format 4 segment per character, then the closing one.
        std::vector<std::pair<int, int>> map;
        for (int g = 1; g < count; ++g) map.push_back({int(glyphs[size_t(g)].character), g});
        // Format 4 lookups need the segments in ascending character order. Characters must be
        // distinct and below 0xFFFF, which the closing segment takes.
        std::sort(map.begin(), map.end());
        const int segments = int(map.size()) + 1;
        std::vector<uint8_t>& cmap = tables["cmap"];
        U16(cmap, 0), U16(cmap, 1), U16(cmap, 3), U16(cmap, 1), U32(cmap, 12);
        U16(cmap, 4), U16(cmap, 16 + 8 * segments), U16(cmap, 0), U16(cmap, 2 * segments);
        int power = 1, log = 0;
        while (power * 2 <= segments) power *= 2, ++log;
        // Search fields derived from the largest power of two within the segment count: 6 segments
        // give 8, 2 and 4.
        U16(cmap, 2 * power), U16(cmap, log), U16(cmap, 2 * segments - 2 * power);
        for (const auto& entry : map) U16(cmap, entry.first);
        U16(cmap, 0xFFFF), U16(cmap, 0);
        for (const auto& entry : map) U16(cmap, entry.first);
        U16(cmap, 0xFFFF);
        // The delta is added to the character modulo 65536: 'A' is 65 and glyph 2, so -63 is
        // stored as 0xFFC1.
        for (const auto& entry : map) U16(cmap, (entry.second - entry.first) & 0xFFFF);
        // Wraps 0xFFFF round to glyph 0.
        U16(cmap, 1);
        for (int s = 0; s < segments; ++s) U16(cmap, 0);

        if (!kerning.empty()) {
            std::vector<TinyKerning> pairs = kerning;
            // Readers may binary search the pairs, so they are ordered by left glyph, then right.
            std::sort(pairs.begin(), pairs.end(), [](const TinyKerning& a, const TinyKerning& b) {
                return a.left != b.left ? a.left < b.left : a.right < b.right;
            });
            std::vector<uint8_t>& kern = tables["kern"];
            U16(kern, 0), U16(kern, 1), U16(kern, 0), U16(kern, 14 + 6 * int(pairs.size())), U16(kern, 0x0001);
            U16(kern, int(pairs.size())), U16(kern, 0), U16(kern, 0), U16(kern, 0);
            for (const TinyKerning& pair : pairs) U16(kern, pair.left), U16(kern, pair.right), U16(kern, pair.value);
        }

        std::vector<uint8_t> font;
        U32(font, 0x00010000), U16(font, int(tables.size())), U16(font, 0), U16(font, 0), U16(font, 0);
        size_t offset = 12 + 16 * tables.size();
        for (const auto& [tag, table] : tables) {
            font.insert(font.end(), tag.begin(), tag.end());
            U32(font, 0), U32(font, uint32_t(offset)), U32(font, uint32_t(table.size()));
            // Must round exactly as the padding in the loop below does, or the directory would
            // point at the wrong bytes. The recorded length stays unpadded: 14 bytes are listed as
            // 14 but occupy 16.
            offset += (table.size() + 3) / 4 * 4;
        }
        for (const auto& entry : tables) {
            font.insert(font.end(), entry.second.begin(), entry.second.end());
            font.resize((font.size() + 3) / 4 * 4);
        }
        return font;
    }

    // .notdef, a space, 'A' and 'V' (triangles), 'o' (a square ring), and
    // U+0441 (a bar); AV, VA and Vo kerned.
    static std::vector<uint8_t> Sample(bool withKerning)
    {
        // The order fixes the glyph indices that the kerning pairs below use: 'A' is 2, 'V' 3 and
        // 'o' 4. The inner contour of 'o' runs anticlockwise, which leaves a hole.
        const std::vector<TinyGlyph> glyphs = {
            {0, 500, {}},
            {L' ', 300, {}},
            {L'A', 600, {{{0, 0}, {300, 700}, {600, 0}}}},
            {L'V', 600, {{{0, 700}, {600, 700}, {300, 0}}}},
            {L'o', 500, {{{50, 0}, {50, 500}, {450, 500}, {450, 0}}, {{150, 100}, {350, 100}, {350, 400}, {150, 400}}}},
            {L'\x441', 450, {{{0, 0}, {0, 100}, {400, 100}, {400, 0}}}},
        };
        return Build(glyphs, withKerning ? std::vector<TinyKerning>{{2, 3, -80}, {3, 2, -80}, {3, 4, -40}}
                                         : std::vector<TinyKerning>{});
    }

private:
    // Big-endian, keeping the low 16 bits, so negatives come out in two's complement: -200 becomes
    // 0xFF38.
    static void U16(std::vector<uint8_t>& out, int value)
    {
        out.push_back(uint8_t(value >> 8));
        out.push_back(uint8_t(value));
    }
    static void U32(std::vector<uint8_t>& out, uint32_t value)
    {
        U16(out, int(value >> 16));
        U16(out, int(value & 0xFFFF));
    }
    // Leaves the outputs untouched for a glyph without points, so the caller sets them to zero
    // first.
    static void Bounds(const TinyGlyph& glyph, int* xMin, int* yMin, int* xMax, int* yMax)
    {
        // Starts from the first point rather than from 0, so that 'o' gets an xMin of 50.
        bool first = true;
        for (const auto& contour : glyph.contours)
            for (const auto& [x, y] : contour) {
                *xMin = first ? x : std::min(*xMin, x), *xMax = first ? x : std::max(*xMax, x);
                *yMin = first ? y : std::min(*yMin, y), *yMax = first ? y : std::max(*yMax, y);
                first = false;
            }
    }
};

}  // namespace vexa::test
