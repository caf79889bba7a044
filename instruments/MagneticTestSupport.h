#pragma once
// Helpers of the magnetic variation tests: small coefficient files written in the 80-column
// layout, and the data folder "MyData/Magnetic Variation" on a temporary drive C:.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "instruments/InstrumentTestSupport.h"

namespace instruments_test {

struct CofCoefficient {
    int n, m;
    double g, h, gSecular, hSecular;
};

// One model of a coefficient file; coefficients not listed are 0.
struct CofModel {
    std::string name;
    double epoch;
    int mainDegree;
    int secularDegree;
    std::vector<CofCoefficient> coefficients;
};

inline std::string PadTo80(std::string line)
{
    line.resize(80, ' ');
    return line + "\r\n";
}

inline std::string MakeCof(const std::vector<CofModel>& models)
{
    std::string text;
    int lineNumber = 0;
    for (const CofModel& model : models) {
        char line[128];
        std::snprintf(line, sizeof line, "   %-8s%9.2f%3d%3d%3d%8.2f%8.2f%7.1f%7.1f", model.name.c_str(),
                      model.epoch, model.mainDegree, model.secularDegree, 0, model.epoch,
                      model.epoch + 5.0, -1.0, 600.0);
        text += PadTo80(line + std::string(14, ' ') + model.name + " " + std::to_string(++lineNumber));
        const int degree = std::max(model.mainDegree, model.secularDegree);
        for (int n = 1; n <= degree; ++n)
            for (int m = 0; m <= n; ++m) {
                CofCoefficient c{n, m, 0.0, 0.0, 0.0, 0.0};
                for (const CofCoefficient& given : model.coefficients)
                    if (given.n == n && given.m == m)
                        c = given;
                std::snprintf(line, sizeof line, "%3d%3d%12.2f%12.2f%12.2f%12.2f            %-8s%6d", n, m,
                              c.g, c.h, c.gSecular, c.hSecular, model.name.c_str(), ++lineNumber);
                text += PadTo80(line);
            }
    }
    return text;
}

// A temporary drive C: whose "MyData/Magnetic Variation" folder the test fills.
class MagneticDataDrive : public SettingsDrive {
public:
    MagneticDataDrive() : m_folder(GetMagneticVariationFolder()) {}

    const std::string& Folder() const { return m_folder; }
    void Put(const std::string& name, const std::string& bytes) const
    {
        quorl::test::WriteFileBytes(m_folder + name, bytes);
    }
    void Copy(const std::filesystem::path& from, const std::string& name) const
    {
        Put(name, quorl::test::ReadFileBytes(from));
    }

private:
    std::string m_folder;
};

inline std::filesystem::path SharedIgrf(const std::string& name)
{
    return quorl::test::SharedDataPath("igrf/" + name);
}

}  // namespace instruments_test
