// import_test.cpp: `tangloo import` on photos made by Pillow in every format it reads:
// the picture it writes into PICTURES (turned as EXIF says, cropped or letterboxed,
// of the colours asked for), the names it chooses, and its refusals, which leave
// PICTURES as it was; a PICTURES link is followed only where the game follows it.
#include <gtest/gtest.h>

#include <set>

#include "fuzz/photo_shapes.h"
#include "tests/support/child_process.h"
#include "tests/support/program_run.h"
#include "tests/unit/picture_files.h"

namespace {

namespace fs = std::filesystem;
using picture_test::Bytes;

// The command line tool runs as a child process on photos that a Python script makes once for the
// whole suite, and the GIFs it writes are decoded again by netpbm. Most checks rest on one idea: a
// photo has four quadrants of different colours, so reading one pixel in the middle of each shows
// whether it was turned, mirrored or cropped wrongly. A test calls import, finds the result
// through picture_names, and passes decoded pixels to quadrants or colour_at. The last test goes
// one step further and opens an imported picture in the program itself.
fs::path import_executable() {
    const fs::path game(TANGLOO_EXECUTABLE);
    return game.parent_path() / ("tangloo-import" + game.extension().string());  // ".exe" on Windows
}

// Photos of four coloured quadrants as they are to be seen (red, green / blue,
// white), stored turned so that their EXIF orientation turns them back.
constexpr const char* make_photos = R"(
import sys
from PIL import Image
out = sys.argv[1]
def quadrants(w, h):
    im = Image.new('RGB', (w, h))
    for box, colour in (((0, 0, w // 2, h // 2), (255, 0, 0)), ((w // 2, 0, w, h // 2), (0, 255, 0)),
                        ((0, h // 2, w // 2, h), (0, 0, 255)), ((w // 2, h // 2, w, h), (255, 255, 255))):
        im.paste(colour, box)
    return im
# What turns the photo as seen into the photo as stored, for each orientation.
store = {1: None, 2: Image.FLIP_LEFT_RIGHT, 3: Image.ROTATE_180, 4: Image.FLIP_TOP_BOTTOM, 5: Image.TRANSPOSE,
         6: Image.ROTATE_90, 7: Image.TRANSVERSE, 8: Image.ROTATE_270}
def save(name, im, orientation=1, **kw):
    if store[orientation] is not None:
        im = im.transpose(store[orientation])
    if orientation != 1:
        exif = Image.Exif()
        exif[0x0112] = orientation
        kw['exif'] = exif.tobytes()
    im.save(out + '/' + name, **kw)
seen = quadrants(400, 300)
for o in range(1, 9):
    save('turn%d.jpg' % o, seen, o, quality=95)
save('turn6.png', seen, 6)
save('turn6.webp', seen, 6, lossless=True)
save('photo.png', seen)
save('photo.webp', seen, lossless=True)
save('photo.bmp', seen)
save('photo.tif', seen)
seen.convert('P', palette=Image.ADAPTIVE, colors=4).save(out + '/photo.gif')  # GIF89a
save('wide.png', quadrants(800, 300))
save('tall.png', quadrants(300, 600))
save('My Holiday Photo.jpg', seen)
save('CON.png', seen)
save('\u65e5\u672c.png', seen)
)";

// The photos are shared by all tests and only read. The game directory, the output and PICTURES
// hang on work_, which is new for each test because GoogleTest builds a fixture object per test.
class Import : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        photos_ = new picture_test::TempDir;
        const std::string python = picture_test::pillow_python();
        // Missing tools are no failure: ready_ stays false and SetUp skips each test.
        if (python.empty() || !picture_test::runs("command -v giftopnm && command -v ppmtoppm")) return;
        const std::string script = photos_->file("make_photos.py");
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the script before Python opens it.
        std::ofstream(script) << make_photos;
        ready_ = picture_test::runs(python + " '" + script + "' '" + photos_->path().string() + "'");
    }
    static void TearDownTestSuite() {
        delete photos_;
        photos_ = nullptr;
    }
    void SetUp() override {
        // This only decides whether to skip. The tests start the main executable with `import` as
        // its first argument.
        if (!fs::exists(import_executable())) GTEST_SKIP() << "tangloo-import not built";
        if (!ready_) GTEST_SKIP() << "needs Pillow (python3-pil) and netpbm";
        // PICTURES itself is not made here, so a test that does not create it also shows that the
        // tool does.
        fs::create_directories(game());
    }

    fs::path game() const { return work_.path() / "game"; }
    fs::path pictures() const { return game() / "PICTURES"; }
    static fs::path photo(const std::string& name) { return photos_->path() / name; }

    // Runs `tangloo import --dir game ARGS...`; its exit status, and its output in `output_`.
    int import(const std::vector<std::string>& args, std::optional<uint64_t> file_size_limit = std::nullopt) {
        test_support::ChildRequest request;
        // The game's --dir comes first and the test's arguments follow, so a test can add a second
        // --dir.
        request.argv = {TANGLOO_EXECUTABLE, "import", "--dir", game().string()};
        request.argv.insert(request.argv.end(), args.begin(), args.end());
        request.working_directory = work_.path();
        request.output_file = work_.path() / "output.txt";
        request.file_size_limit = file_size_limit;
        const int status = test_support::run_child(request).status;
        // Each run replaces output_, so a message found there belongs to the latest import.
        const Bytes output = picture_test::read_bytes(request.output_file);
        output_.assign(output.begin(), output.end());
        return status;
    }

    std::set<std::string> picture_names() const {
        std::set<std::string> names;
        // With an error code, opening a PICTURES that does not exist gives an empty range instead
        // of an exception, and the set comes back empty.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(pictures(), error)) names.insert(entry.path().filename().string());
        return names;
    }

    // The picture's 320 x 200 RGB pixels as netpbm decodes them; empty if it cannot.
    Bytes decoded(const std::string& name) const {
        const std::string ppm = (work_.path() / "decoded.ppm").string();
        // giftopnm may write a bitmap or a greymap when the colours allow it; ppmtoppm makes a PPM
        // of three bytes a pixel out of any of them.
        if (!picture_test::runs("giftopnm '" + (pictures() / name).string() + "' | ppmtoppm > '" + ppm + "'")) return {};
        const Bytes bytes = picture_test::read_bytes(ppm);
        // The length of the PPM header varies, so the pixels are taken from the end: 320 x 200 x 3
        // = 192000 bytes. A shorter file counts as not decoded.
        return bytes.size() >= 192000 ? Bytes(bytes.end() - 192000, bytes.end()) : Bytes{};
    }

    picture_test::TempDir work_;
    std::string output_;
    static inline picture_test::TempDir* photos_ = nullptr;
    static inline bool ready_ = false;
};

// The colour at (x, y) named as one of the quadrants' colours, black, or '?'.
char colour_at(const Bytes& rgb, int x, int y) {
    // Rows follow each other without padding: (80, 50) is pixel 50 * 320 + 80 = 16080, at byte
    // 48240. Nothing checks the range, so rgb must hold the whole picture.
    const uint8_t* p = rgb.data() + 3 * size_t(y * 320 + x);
    // The three differences are summed, which leaves room for JPEG loss and a reduced palette:
    // (240, 15, 10) is 15 + 15 + 10 = 40 away from red and still counts. The named colours lie at
    // least 255 apart, so no pixel matches two of them.
    const auto near = [&](int r, int g, int b) { return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 60; };
    if (near(255, 0, 0)) return 'R';
    if (near(0, 255, 0)) return 'G';
    if (near(0, 0, 255)) return 'B';
    if (near(255, 255, 255)) return 'W';
    if (near(0, 0, 0)) return 'K';
    return '?';
}

// The quadrants' colours, read at their middles: "RGBW" for the photo as seen.
std::string quadrants(const Bytes& rgb) {
    // Each quadrant is 160 x 100 pixels. A photo left mirrored from side to side would read
    // "GRWB".
    return {colour_at(rgb, 80, 50), colour_at(rgb, 240, 50), colour_at(rgb, 80, 150), colour_at(rgb, 240, 150)};
}

// Orientations 5 to 8 are stored as 300 x 400, so width and height must change places before the
// photo is fitted to the screen. Orientation 6 comes as JPEG, PNG and WebP, since each holds its
// EXIF data in its own way.
TEST_F(Import, EveryFormatAndOrientationGivesThePhotoAsSeen) {
    const char* files[] = {"photo.png", "photo.webp", "photo.bmp", "photo.tif", "photo.gif", "turn1.jpg",
                           "turn2.jpg", "turn3.jpg", "turn4.jpg", "turn5.jpg", "turn6.jpg", "turn7.jpg",
                           "turn8.jpg", "turn6.png", "turn6.webp"};
    for (const char* file : files) {
        // Leaves the new picture alone in PICTURES, so that the one name found there is the one
        // just written.
        fs::remove_all(pictures());
        // Sixteen colours are plenty for four quadrants, and quick.
        ASSERT_EQ(import({"--colours", "16", photo(file).string()}), 0) << file << ": " << output_;
        const auto names = picture_names();
        ASSERT_EQ(names.size(), 1u) << file;
        const std::string written = *names.begin();
        EXPECT_NE(output_.find(written), std::string::npos) << output_;
        const Bytes head = picture_test::read_bytes(pictures() / written);
        ASSERT_GE(head.size(), 10u);
        // photo.gif goes in as GIF89a, so merely copying it would fail here.
        EXPECT_EQ(std::string(head.begin(), head.begin() + 6), "GIF87a") << file;
        // GIF stores sizes low byte first: 320 is 0x40, 0x01, or 64 + 256.
        EXPECT_EQ(head[6] | head[7] << 8, 320) << file;
        EXPECT_EQ(head[8] | head[9] << 8, 200) << file;
        EXPECT_EQ(quadrants(decoded(written)), "RGBW") << file;
    }
}

// The 320 x 200 pixels fill a 4:3 screen, so they are not square and the shapes are worked out on
// the screen, not in pixels. A crop of the 800 x 300 photo keeps 400 columns, one of the 300 x 600
// photo 225 rows; taken from the middle, both still show all four colours.
TEST_F(Import, CropFillsTheScreenAndLetterboxShowsTheWholePhotoOnBlack) {
    struct Case {
        const char* file;
        const char* fit;
    };
    // wide.png is 8:3 and tall.png 1:2; on a 4:3 screen a crop loses their edges.
    const Case cases[] = {{"wide.png", "crop"}, {"wide.png", "letterbox"}, {"tall.png", "crop"}, {"tall.png", "letterbox"}};
    for (const Case& c : cases) {
        fs::remove_all(pictures());
        ASSERT_EQ(import({"--colours", "16", "--fit", c.fit, photo(c.file).string()}), 0) << output_;
        const Bytes rgb = decoded(*picture_names().begin());
        // colour_at needs a whole picture, so an undecodable one ends the test here.
        ASSERT_FALSE(rgb.empty());
        const bool wide = std::string(c.file) == "wide.png";
        const bool letterbox = std::string(c.fit) == "letterbox";
        if (!letterbox) {
            EXPECT_EQ(quadrants(rgb), "RGBW") << c.file;
            // A black corner would mean that a band was left.
            EXPECT_NE(colour_at(rgb, 0, 0), 'K') << c.file;
        } else if (wide) {
            // 8:3 in 4:3 leaves 100 rows of picture between bands of 50.
            EXPECT_EQ(colour_at(rgb, 160, 20), 'K');
            // The picture takes rows 50 to 149 and its quadrants meet at row 100, so row 70 lies
            // in the upper half and row 130 in the lower.
            EXPECT_EQ(colour_at(rgb, 80, 70), 'R');
            EXPECT_EQ(colour_at(rgb, 240, 130), 'W');
            EXPECT_EQ(colour_at(rgb, 160, 180), 'K');
        } else {
            // 1:2 in 4:3: 120 columns of picture between bands of 100.
            EXPECT_EQ(colour_at(rgb, 40, 100), 'K');
            // The picture takes columns 100 to 219 and its quadrants meet at column 160, so 130
            // lies left of the middle and 190 right of it.
            EXPECT_EQ(colour_at(rgb, 130, 50), 'R');
            EXPECT_EQ(colour_at(rgb, 190, 150), 'W');
            EXPECT_EQ(colour_at(rgb, 280, 100), 'K');
        }
    }
}

TEST_F(Import, ColourCountAndDitheringAreTheOnesAskedFor) {
    for (int colours : {2, 5, 16, 256}) {
        fs::remove_all(pictures());
        ASSERT_EQ(import({"--colours", std::to_string(colours), "--dither", "50", photo("turn1.jpg").string()}), 0)
            << output_;
        const Bytes gif = picture_test::read_bytes(pictures() / "TURN1.GIF");
        // The signature takes 6 bytes and the screen descriptor 7; byte 10 has the size of the
        // colour table.
        ASSERT_GE(gif.size(), 13u);
        // The low three bits n stand for 2^(n+1) entries. Five colours need n = 2, a table of 8:
        // at least 5 and less than 10, so it is the smallest power of two that holds them.
        const int table_entries = 2 << (gif[10] & 7);
        EXPECT_GE(table_entries, colours);
        EXPECT_LT(table_entries, 2 * colours);
        std::set<uint32_t> used;
        const Bytes rgb = decoded("TURN1.GIF");
        for (size_t p = 0; p < rgb.size(); p += 3) used.insert(uint32_t(rgb[p] << 16 | rgb[p + 1] << 8 | rgb[p + 2]));
        EXPECT_LE(used.size(), size_t(colours));
        // Also fails when nothing was decoded, which the upper bound alone would let pass.
        EXPECT_GE(used.size(), 2u);
    }
    fs::remove_all(pictures());
    const std::vector<std::vector<std::string>> refused = {
        {"--colours", "1"}, {"--colours", "257"}, {"--colours", "many"}, {"--dither", "101"}, {"--fit", "stretch"}, {}};
    // Taken by value because the photo is appended. The empty list stays empty and tests a command
    // without any photo.
    for (auto args : refused) {
        if (!args.empty()) args.push_back(photo("turn1.jpg").string());
        // Status 2 means that the command itself was refused; a photo that cannot be imported
        // gives 1.
        EXPECT_EQ(import(args), 2) << output_;
        EXPECT_TRUE(picture_names().empty());
    }
}

TEST_F(Import, NamesComeFromThePhotoAndNeverOverwriteAPicture) {
    fs::create_directories(pictures());
    // The name differs from TURN2.GIF only in case, and must count as taken even where the file
    // system tells the two apart.
    picture_test::write_bytes(pictures() / "turn2.gif", {1, 2, 3});  // a picture already there, in lower case
    // The order matters, as each import meets the pictures of those before it. Names keep to eight
    // characters: MYHOLIDA is full, so a number replaces its last letter, while TURN2 has room and
    // becomes TURN22. CON is a device name on DOS and Windows and gets an underscore; a name with
    // no usable character becomes PHOTO.
    const std::vector<std::pair<std::string, std::string>> imports = {
        {"My Holiday Photo.jpg", "MYHOLIDA.GIF"}, {"My Holiday Photo.jpg", "MYHOLID2.GIF"},
        {"My Holiday Photo.jpg", "MYHOLID3.GIF"}, {"turn2.jpg", "TURN22.GIF"},
        {"CON.png", "CON_.GIF"},                  {"\u65e5\u672c.png", "PHOTO.GIF"},
    };
    for (const auto& [file, name] : imports) {
        ASSERT_EQ(import({"--colours", "16", photo(file).string()}), 0) << output_;
        EXPECT_TRUE(fs::exists(pictures() / name)) << file << " should be " << name << ": " << output_;
        EXPECT_NE(output_.find(name), std::string::npos) << output_;
    }
    EXPECT_EQ(picture_test::read_bytes(pictures() / "turn2.gif"), (Bytes{1, 2, 3}));
    // Six imports and the picture already there make seven files, so nothing was overwritten or
    // left over.
    EXPECT_EQ(picture_names().size(), imports.size() + 1);
}

TEST_F(Import, BadInputIsRefusedWithItsReasonAndLeavesPicturesAsItWas) {
    const Bytes png = picture_test::read_bytes(photo("photo.png"));
    // A PNG header claiming 20000 x 20000 pixels (the checksum is never reached).
    Bytes huge(png.begin(), png.begin() + 33);
    // The PNG signature and header chunk fill these 33 bytes, with the width at 16 and the height
    // at 20, high byte first. 0x4E20 is 20000; the upper two bytes are already zero, since the
    // photo is 400 x 300.
    for (int at : {16, 20}) {
        huge[size_t(at) + 2] = 0x4E;
        huge[size_t(at) + 3] = 0x20;
    }
    picture_test::write_bytes(work_.path() / "huge.png", huge);
    // Half the file keeps its header, and the reason expected is a failed decoding. The JPEG cut
    // to a third below is instead reported as cut short.
    picture_test::write_bytes(work_.path() / "cut.png", Bytes(png.begin(), png.begin() + long(png.size() / 2)));
    picture_test::write_bytes(work_.path() / "text.jpg", {'h', 'e', 'l', 'l', 'o'});
    fs::create_directories(work_.path() / "folder.png");
    // Headers that once hid the size the decoder makes, or that it cannot hold.
    picture_test::write_bytes(work_.path() / "screen.gif", photo_shapes::gif(1, 1, 12000, 12000));
    picture_test::write_bytes(work_.path() / "restart.jpg", photo_shapes::jpeg_frame_behind_restart(12000, 12000));
    picture_test::write_bytes(work_.path() / "tallest.bmp", photo_shapes::bmp(INT32_MIN));
    const Bytes jpeg = picture_test::read_bytes(photo("turn1.jpg"));
    picture_test::write_bytes(work_.path() / "cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 3)));
    struct Case {
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"huge.png", "too large (20000 x 20000"},
        {"cut.png", "cannot decode it"},
        {"text.jpg", "no PNG, JPEG"},
        {"missing.png", "cannot read it"},
        {"folder.png", "it is a directory"},
        {"screen.gif", "too large (12000 x 12000"},
        {"restart.jpg", "too large (12000 x 12000"},
        {"tallest.bmp", "header is damaged"},
        {"cut.jpg", "the file is cut short"},
    };
    fs::create_directories(pictures());
    // A file that was there before shows that a refusal removes nothing as well as adding nothing.
    picture_test::write_bytes(pictures() / "KEEP.GIF", {7});
    for (const Case& c : cases) {
        EXPECT_EQ(import({(work_.path() / c.file).string()}), 1) << c.file;
        EXPECT_NE(output_.find(c.reason), std::string::npos) << c.file << ": " << output_;
        EXPECT_EQ(picture_names(), std::set<std::string>{"KEEP.GIF"}) << c.file;
    }
    // The good photos of a command are imported, the bad ones named.
    EXPECT_EQ(import({(work_.path() / "cut.png").string(), photo("photo.bmp").string()}), 1);
    // The status is 1 although this picture was written: one bad photo decides it, but does not
    // stop those after it.
    EXPECT_TRUE(fs::exists(pictures() / "PHOTO.GIF"));
    EXPECT_NE(output_.find("cut.png"), std::string::npos);
    // Here --dir is given twice, the second time with a directory that does not exist, and the
    // whole command is refused with 2.
    EXPECT_EQ(import({"--dir", (work_.path() / "nowhere").string(), photo("photo.png").string()}), 2);
}

TEST_F(Import, APicturesLinkIsFollowedOnlyInsideTheGameDirectory) {
    fs::create_directories(work_.path() / "elsewhere");
    std::error_code error;
    fs::create_directory_symlink(work_.path() / "elsewhere", pictures(), error);
    // Some systems do not let every user make symbolic links.
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    EXPECT_EQ(import({photo("photo.png").string()}), 2);
    EXPECT_NE(output_.find("is a link that leads out of the game directory"), std::string::npos) << output_;
    // The status alone would not show a file written through the link before the refusal.
    EXPECT_TRUE(fs::is_empty(work_.path() / "elsewhere"));
    fs::remove(pictures());
    // A relative target is resolved from the directory that holds the link, so this one points to
    // game/nowhere: inside the game directory, but missing. It must be refused, and the directory
    // not created.
    fs::create_directory_symlink("nowhere", pictures());
    EXPECT_EQ(import({photo("photo.png").string()}), 2);
    EXPECT_FALSE(fs::exists(game() / "nowhere"));
    // A link to a directory of the game directory is followed, as the game follows it.
    fs::remove(pictures());
    fs::create_directories(game() / "mine");
    fs::create_directory_symlink("mine", pictures());
    EXPECT_EQ(import({"--colours", "16", photo("photo.png").string()}), 0) << output_;
    EXPECT_TRUE(fs::exists(game() / "mine" / "PHOTO.GIF"));
}

TEST_F(Import, AFullDiskLeavesNothingHalfWritten) {
    if (!test_support::file_size_limits_supported()) GTEST_SKIP() << "no file size limits here";
    fs::create_directories(pictures());
    // A limit of 1000 bytes on the size of a file takes the place of the full disk, so that
    // writing the picture fails.
    EXPECT_EQ(import({photo("photo.png").string()}, 1000), 1);
    EXPECT_NE(output_.find("cannot write into"), std::string::npos) << output_;
    // Every file in PICTURES is listed, so a temporary one left behind would fail this too.
    EXPECT_TRUE(picture_names().empty());
}

}  // namespace

namespace {

TEST_F(Import, AnImportedPictureLoadsInTheJigsawOnEveryAdapter) {
    // SetUp looks only for the netpbm tools that read GIFs; the screenshots are PNG files.
    if (!picture_test::runs("command -v pngtopnm")) GTEST_SKIP() << "needs netpbm";
    for (const char* letter : {"H", "C", "E", "T", "V"}) {
        test_support::ProgramRun run(std::string("import_") + letter);
        fs::remove_all(pictures());
        ASSERT_EQ(import({"--colours", "64", photo("turn6.jpg").string()}), 0) << output_;
        // The program runs in a directory of its own, so the picture is copied there for the
        // script to load by name.
        run.write_file("TURN6.GIF", picture_test::read_bytes(pictures() / "TURN6.GIF"));
        const std::string script =
            "key J\nkey J\nidle\nkey L\nkey L\nidle\ntype TURN6.GIF\nkey Enter\nidle\nkey V\nkey V\nidle\nshot shot.png\n";
        ASSERT_EQ(run.run(script, {letter}), 0) << run.errors();
        const std::string ppm = (work_.path() / "shot.ppm").string();
        ASSERT_TRUE(picture_test::runs("pngtopnm '" + (run.root() / "shot.png").string() + "' | ppmtoppm > '" + ppm + "'"));
        const Bytes shot = picture_test::read_bytes(ppm);
        const bool hercules = *letter == 'H';
        const size_t width = hercules ? 720 : 320, height = hercules ? 348 : 200;
        size_t shot_width = 0, shot_height = 0;
        // Both sizes start at 0, so a header that cannot be read fails the next assertion.
        std::sscanf(reinterpret_cast<const char*>(shot.data()), "P6 %zu %zu", &shot_width, &shot_height);
        ASSERT_EQ(shot_width, width) << letter;  // the picture's graphics mode, not the menu's text
        ASSERT_EQ(shot_height, height) << letter;
        // Keeps the subtraction below from reaching in front of the buffer.
        ASSERT_GE(shot.size(), width * height * 3) << letter;
        const uint8_t* pixels = shot.data() + shot.size() - width * height * 3;
        // The four quadrants on VGA in their own colours; elsewhere at least in as many
        // different shades as the adapter has (Hercules: two).
        std::set<uint32_t> shades;
        for (size_t p = 0; p < width * height; ++p)
            shades.insert(uint32_t(pixels[3 * p] << 16 | pixels[3 * p + 1] << 8 | pixels[3 * p + 2]));
        EXPECT_GE(shades.size(), hercules ? 2u : 4u) << letter;
        if (*letter == 'V') {
            // Only this mode must keep the photo's own colours. It has 320 x 200 pixels, the
            // layout that quadrants expects.
            EXPECT_EQ(quadrants(Bytes(pixels, pixels + 192000)), "RGBW");
        }
    }
}

}  // namespace
