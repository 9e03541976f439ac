// Random bytes as a handed-over file through the streaming reader and
// through the reader as first written: the models must agree in every
// field, and so must what the two readers answer. The last byte also picks
// the size of the pieces the stream is read in.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "drawing/model.h"
#include "drawing/model_compare.h"
#include "drawing/reference_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolva;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = size == 0 || (data[size - 1] & 0x80) ? std::size_t{1} << 18 : 1 + data[size - 1] % 32;

    TJGdata got, expected;
    std::istringstream in(bytes);
    const bool ok = got.ReadTempStream(in, piece);
    const bool expectedOk = ReferenceReader::ReadBytes(expected, bytes);
    const std::string diff = ModelDifference(got, expected);
    if (ok != expectedOk || !diff.empty()) {
        std::fprintf(stderr, "reader differs from the reference (piece %zu): %s%s\n", piece,
                     ok != expectedOk ? "return value; " : "", diff.c_str());
        std::abort();
    }
    return 0;
}
