// dos_byte_reader.h: the readers' file, read through DOS in blocks of 16000 bytes.
#pragma once

#include <array>
#include <optional>

#include "graphics/byte_source.h"
#include "pc/dos.h"

namespace graphics {

class DosByteReader : public ByteSource {
public:
    static constexpr size_t block_bytes = 16000;

    DosByteReader() = default;
    DosByteReader(const DosByteReader&) = delete;
    DosByteReader& operator=(const DosByteReader&) = delete;
    ~DosByteReader() override { close(); }

    // Opens `path` for reading; the buffer starts empty.
    bool open(const char* path);
    void close();

protected:
    int refill() override;

private:
    std::optional<pc::dos::Handle> handle_;
    bool end_of_file_ = false;
    std::array<uint8_t, block_bytes> buffer_{};
};

}  // namespace graphics
