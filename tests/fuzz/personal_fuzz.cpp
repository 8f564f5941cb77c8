// Arbitrary bytes as the personal-data file: reading must not fail, and what is stored again
// reads back as the same values.

#include "selection/PersonalData.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = zv::fuzz::WriteScratch("podaci.kfg", data, size);
    zv::PersonalData stored, order;
    zv::LoadPersonalData(path, stored, order);
    int error = 0;
    std::string again = zv::fuzz::ScratchFolder() + "/again.kfg";
    if (!zv::SavePersonalData(again, stored, error))
        std::abort();
    zv::PersonalData stored2, order2;
    zv::LoadPersonalData(again, stored2, order2);
    // A value is one line of the file; a CR inside it, or one at its end, is kept as read.
    if (stored2 != stored || order2 != order)
        std::abort();
    return 0;
}
