// photo_decoding_test.cpp: the decoder is held to the size the photo's header gives:
// a larger image gets no memory, another size is refused, the size given decodes.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "fuzz/photo_shapes.h"
#include "hosts/import/indexed/gif_writer.h"
#include "hosts/import/photo_decoding.h"

namespace {

// A two-colour 320 x 200 GIF and one that claims 2000 x 2000 pixels are decoded against headers
// built by hand, so that header and bytes can disagree. decode_photo returns either a Photo or a
// string with its reason, and each case's reason picks which of the two must come back.
TEST(PhotoDecoding, OnlyTheSizeTheHeaderGivesIsDecoded) {
    pictures::Indexed picture;
    picture.palette = {{0, 0, 0}, {255, 255, 255}};
    // Pixel 0 is white and pixel 1 black, which is why rgb[0] must be 255 and rgb[3], the red of
    // the second pixel, 0.
    for (size_t p = 0; p < picture.pixels.size(); ++p) picture.pixels[p] = uint8_t(p % 3 == 0);
    const std::vector<uint8_t> gif = pictures::encode_gif(picture);
    const std::vector<uint8_t> large = photo_shapes::gif(1, 1, 2000, 2000);  // 4 MB to decode
    const struct {
        const std::vector<uint8_t>& bytes;
        int width, height;
        const char* reason;  // empty when it decodes
    } cases[] = {
        {gif, 320, 200, ""},
        {gif, 320, 199, "its image is 320 x 200 pixels, not the 320 x 199 its header gives"},
        {large, 1, 1, "its image is larger than the 1 x 1 pixels its header gives"},
    };
    for (const auto& c : cases) {
        const import::PhotoHeader header{import::PhotoFormat::gif, c.width, c.height, 1, c.width, c.height};
        const auto decoded = import::decode_photo(c.bytes, header);
        if (*c.reason == '\0') {
            // The string is fetched only when the assertion fails; on a decoded photo std::get
            // would throw.
            ASSERT_TRUE(std::holds_alternative<import::Photo>(decoded)) << std::get<std::string>(decoded);
            const auto& photo = std::get<import::Photo>(decoded);
            EXPECT_EQ(photo.width, 320);
            EXPECT_EQ(photo.height, 200);
            EXPECT_EQ(photo.rgb[0], 255);
            EXPECT_EQ(photo.rgb[3], 0);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.width << " x " << c.height;
            EXPECT_EQ(std::get<std::string>(decoded), c.reason);
        }
    }
}

}  // namespace
