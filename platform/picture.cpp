// Pictures decoded from memory and drawn scaled into device-context bitmaps.
#include "platform/picture.h"

#include <cstring>

#include "core/memory.h"
#include "platform/device_context.h"
#include "platform/picture_image.h"

namespace vexa::platform {

namespace {

// Bounds of Render's arguments that keep every product of its mapping well
// inside 64 bits: pixel coordinates within 17 bits, HIMETRIC within 23.
constexpr int64_t kMaxPixelCoordinate = 1 << 16;
// The largest picture side, 65534 pixels, is 1733920 HIMETRIC, well inside this bound, so a whole
// picture can always be asked for.
constexpr int64_t kMaxHimetric = 1 << 22;

bool WithinMagnitude(int64_t value, int64_t bound) { return value >= -bound && value <= bound; }

// Rounds towards negative infinity, for a positive denominator.
int64_t FloorDivide(int64_t numerator, int64_t denominator)
{
    // C++ division truncates towards zero: -1 / 4 gives 0, but the floor is -1. Without the
    // correction, points just outside the left or top edge would land in column or row 0 and be
    // drawn.
    const int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

LONG PixelsToHimetric(DWORD pixels) { return MulDiv(LONG(pixels), kHimetricPerInch, kScreenPixelsPerInch); }

// Takes over the pixel buffer of the image it is given and frees it on destruction, so whoever
// creates one must not free those pixels afterwards.
class DecodedPicture : public Picture {
public:
    explicit DecodedPicture(const PictureImage& decoded) : image(decoded) {}

    void GetSize(LONG* himetricWidth, LONG* himetricHeight) override
    {
        *himetricWidth = PixelsToHimetric(image.width);
        *himetricHeight = PixelsToHimetric(image.height);
    }

    HRESULT Render(HDC dc, LONG x, LONG y, LONG width, LONG height, LONG sourceX, LONG sourceY, LONG sourceWidth,
                   LONG sourceHeight) override;

private:
    ~DecodedPicture() override { FreeBuffer(image.pixels); }

    PictureImage image;
};

// Target pixel (tx, ty) of the rectangle takes the picture pixel under its
// centre. Along x: HIMETRIC sourceX + (tx + 1/2) * sourceWidth / width, which
// is picture column floor(that * pixels / himetric); along y the HIMETRIC
// axis points up, so the row counts down from the top edge.
HRESULT DecodedPicture::Render(HDC dc, LONG x, LONG y, LONG width, LONG height, LONG sourceX, LONG sourceY,
                               LONG sourceWidth, LONG sourceHeight)
{
    VXDCBITMAP bitmap;
    if (!GetDCBitmap(dc, &bitmap)) return E_INVALIDARG;
    if (width <= 0 || height <= 0 || sourceWidth == 0 || sourceHeight == 0) return E_INVALIDARG;
    if (!WithinMagnitude(x, kMaxPixelCoordinate) || !WithinMagnitude(y, kMaxPixelCoordinate) ||
        width > kMaxPixelCoordinate || height > kMaxPixelCoordinate || !WithinMagnitude(sourceX, kMaxHimetric) ||
        !WithinMagnitude(sourceY, kMaxHimetric) || !WithinMagnitude(sourceWidth, kMaxHimetric) ||
        !WithinMagnitude(sourceHeight, kMaxHimetric))
        return E_INVALIDARG;

    LONG himetricWidth, himetricHeight;
    GetSize(&himetricWidth, &himetricHeight);
    const PixelLayout layout = {bitmap.dwBitCount, bitmap.dwRedMask, bitmap.dwGreenMask, bitmap.dwBlueMask};
    const DWORD pixelBytes = BytesPerPixel(layout);
    // Both denominators are positive, as FloorDivide needs: width and height were checked above,
    // and a side of even 1 pixel measures 26 HIMETRIC.
    const int64_t columnDenominator = int64_t{2} * width * himetricWidth;
    const int64_t rowDenominator = int64_t{2} * height * himetricHeight;

    for (int64_t ty = 0; ty < height; ++ty) {
        const int64_t bitmapY = y + ty;
        if (bitmapY < 0 || bitmapY >= bitmap.lHeight) continue;
        // Doubling everything keeps the half pixel of the centre in integers. Take a picture 2
        // pixels high, so 53 HIMETRIC, drawn to height 2 with sourceY 53 and sourceHeight -53: ty
        // 0 gives 53 * 2 / 212, row 0, and ty 1 gives 159 * 2 / 212, row 1. With sourceY 0 and
        // sourceHeight 53 the rows come out swapped.
        const int64_t rowNumerator = (int64_t{2} * height * (himetricHeight - sourceY) - (2 * ty + 1) * sourceHeight);
        const int64_t row = FloorDivide(rowNumerator * image.height, rowDenominator);
        if (row < 0 || row >= image.height) continue;
        const DWORD* pictureRow = image.pixels + size_t(row) * image.width;
        BYTE* bitmapRow = static_cast<BYTE*>(bitmap.pBits) + bitmapY * bitmap.lPitch;
        for (int64_t tx = 0; tx < width; ++tx) {
            const int64_t bitmapX = x + tx;
            if (bitmapX < 0 || bitmapX >= bitmap.lWidth) continue;
            // A picture 2 pixels wide (53 HIMETRIC) drawn whole to width 4 has denominator 424; tx
            // 0 to 3 give 106, 318, 530 and 742 over it, so columns 0, 0, 1 and 1.
            const int64_t columnNumerator = int64_t{2} * width * sourceX + (2 * tx + 1) * sourceWidth;
            const int64_t column = FloorDivide(columnNumerator * image.width, columnDenominator);
            if (column < 0 || column >= image.width) continue;
            const DWORD pixel = pictureRow[column];
            if (pixel & kOpaque)
                StorePixel(bitmapRow + bitmapX * pixelBytes, pixelBytes, FromColorref(pixel & 0xFFFFFF, layout));
        }
    }
    return VX_OK;
}

// The size test comes first so that short data is not read past its end.
bool IsJpeg(const BYTE* data, DWORD size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

bool IsGif(const BYTE* data, DWORD size)
{
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

}  // namespace

LONG MulDiv(LONG number, LONG numerator, LONG denominator)
{
    if (denominator == 0) return -1;
    int64_t product = int64_t{number} * numerator;
    int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    // Half the divisor is added to the magnitude, since division truncates: 5 / 2 becomes (5 + 1)
    // / 2 = 3, and -5 / 2 becomes -3.
    const int64_t rounded = product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
    return (rounded < INT32_MIN || rounded > INT32_MAX) ? -1 : LONG(rounded);
}

// For square pictures the byte limit bites long before the side limit: 23170 x 23170 fits, 23171 x
// 23171 does not.
bool FitsPictureLimits(DWORD width, DWORD height)
{
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           uint64_t{width} * height * sizeof(DWORD) <= kMaxPictureBytes;
}

HRESULT AllocatePicturePixels(DWORD width, DWORD height, PictureImage* image)
{
    if (width == 0 || height == 0 || !FitsPictureLimits(width, height)) return VXERR_INVALIDBITMAP;
    const size_t count = size_t(width) * height;
    image->pixels = AllocateArray<DWORD>(count);
    if (!image->pixels) return E_OUTOFMEMORY;
    std::memset(image->pixels, 0, count * sizeof(DWORD));
    image->width = width;
    image->height = height;
    return VX_OK;
}

HRESULT LoadPicture(const BYTE* data, DWORD size, Picture** picture)
{
    *picture = nullptr;
    if (!data) return E_INVALIDARG;
    PictureImage image;
    HRESULT result = VXERR_INVALIDBITMAP;
    if (IsJpeg(data, size))
        result = DecodeJpeg(data, size, &image);
    else if (IsGif(data, size))
        result = DecodeGif(data, size, &image);
    if (SUCCEEDED(result)) {
        *picture = NewObject<DecodedPicture>(image);
        if (*picture) return VX_OK;
        result = E_OUTOFMEMORY;
    }
    // Reached when a decoder fails, perhaps after allocating the pixels, or when the picture
    // object that would own them could not be made.
    FreeBuffer(image.pixels);
    return result;
}

}  // namespace vexa::platform
