/*
 * Turns the text of a coefficient file into models and gives the coefficients of a model for a
 * date. ReadMagneticModels looks for a header line, sizes the model from it and then demands its
 * coefficient lines in strict order; any damage discards the whole result. SelectMagneticModel
 * picks the index that MagneticCoefficientsAt takes, and the latter either applies the secular
 * variation or interpolates towards the next model. Both rely on the models standing in order of
 * time, which is not checked: they are kept in file order.
 */
#include "instruments/MagneticModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::size_t kHeaderLength = 80;
constexpr std::size_t kMaxModelName = 15;

// Splits a line at blanks and tabs, as scanf's conversions skip white space.
std::vector<std::string_view> Fields(std::string_view line)
{
    // The pieces are views into the line, so the file's text must outlive them.
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// The whole field must be a number: "12x" is refused, not read as 12. Unlike scanf, from_chars
// also refuses a leading plus sign.
bool ReadInt(std::string_view field, int& out)
{
    const auto r = std::from_chars(field.data(), field.data() + field.size(), out);
    return r.ec == std::errc() && r.ptr == field.data() + field.size();
}

bool ReadReal(std::string_view field, double& out)
{
    const auto r = std::from_chars(field.data(), field.data() + field.size(), out);
    // from_chars accepts "inf" and "nan"; the last test keeps them out of the coefficients.
    return r.ec == std::errc() && r.ptr == field.data() + field.size() && std::isfinite(out);
}

bool IsHeaderLine(std::string_view line)
{
    // A coefficient line may be 80 characters long as well, but has its degree within the first
    // three columns, as in "  1  0".
    return line.size() == kHeaderLength && line.substr(0, 3) == "   ";
}

// Fills the model field by field, so after a failure it is partly filled and must be dropped. The
// limits on the degrees bound the memory and the number of lines the caller asks for, and at least
// one degree must be 1 or more, or no coefficients would follow.
bool ReadHeader(std::string_view line, MagneticModel& model)
{
    // name, epoch, main degree, secular degree, third degree, earliest and latest year,
    // lowest and highest altitude.
    const auto f = Fields(line);
    if (f.size() < 9 || f[0].size() > kMaxModelName)
        return false;
    model.name = std::string(f[0]);
    return ReadReal(f[1], model.epoch) && ReadInt(f[2], model.mainDegree) &&
           ReadInt(f[3], model.secularDegree) && ReadInt(f[4], model.thirdDegree) &&
           ReadReal(f[5], model.earliestYear) && ReadReal(f[6], model.latestYear) &&
           ReadReal(f[7], model.lowestAltitude) && ReadReal(f[8], model.highestAltitude) &&
           model.mainDegree >= 0 && model.mainDegree <= kMaxMagneticDegree &&
           model.secularDegree >= 0 && model.secularDegree <= kMaxMagneticDegree &&
           std::max(model.mainDegree, model.secularDegree) >= 1;
}

// One coefficient line of degree n and order m: n, m, g, h, g and h secular variation, then
// the label (and a line number). The label must be there: a line cut inside its last number
// would otherwise give a wrong value without a word.
bool ReadCoefficient(std::string_view line, int n, int m, MagneticModel& model)
{
    const auto f = Fields(line);
    int fileN = 0, fileM = 0;
    double g = 0.0, h = 0.0, gSecular = 0.0, hSecular = 0.0;
    // The count is tested first, since the fields after it are used by index. The file's n and m
    // must be the expected ones, so a missing, doubled or exchanged line is noticed at once.
    if (f.size() < 7 || !ReadInt(f[0], fileN) || !ReadInt(f[1], fileM) || fileN != n || fileM != m ||
        !ReadReal(f[2], g) || !ReadReal(f[3], h) || !ReadReal(f[4], gSecular) || !ReadReal(f[5], hSecular))
        return false;
    const int k = MagneticCoefficientIndex(n, m);
    // Each set takes only the terms up to its own degree. With main degree 13 and secular degree
    // 8, a line of degree 9 fills only the main field, though its secular columns must still be
    // readable numbers.
    if (n <= model.mainDegree) {
        model.mainField.g[k] = g;
        // Order 0 has no sine term, so whatever the file gives for h there is replaced by 0.
        model.mainField.h[k] = m == 0 ? 0.0 : h;
    }
    if (n <= model.secularDegree) {
        model.secularVariation.g[k] = gSecular;
        model.secularVariation.h[k] = m == 0 ? 0.0 : hSecular;
    }
    return true;
}

// Blank lines are kept, so that an index plus 1 is the line number in messages. A line ending at
// the very end adds no further line.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The result carries the message and no models, so models read before the damage are lost on
// purpose.
MagneticModelFile Damaged(std::size_t lineIndex, const std::string& what)
{
    MagneticModelFile file;
    file.error = "line " + std::to_string(lineIndex + 1) + ": " + what;
    return file;
}

}  // namespace

// Must run before coefficients are stored, because they are written by index into vectors of this
// size.
void MagneticCoefficients::Reset(int newDegree)
{
    degree = newDegree;
    g.assign(MagneticCoefficientCount(newDegree), 0.0);
    h.assign(MagneticCoefficientCount(newDegree), 0.0);
}

MagneticModelFile ReadMagneticModels(std::string_view text)
{
    MagneticModelFile file;
    const auto lines = Lines(text);
    std::size_t i = 0;
    while (i < lines.size()) {
        if (!IsHeaderLine(lines[i])) {
            ++i;
            continue;
        }
        MagneticModel model;
        if (!ReadHeader(lines[i], model))
            return Damaged(i, "model header cannot be read");
        model.mainField.Reset(model.mainDegree);
        model.secularVariation.Reset(model.secularDegree);
        ++i;
        const int degree = std::max(model.mainDegree, model.secularDegree);
        for (int n = 1; n <= degree; ++n) {
            // Line and order advance together, one line for each pair of n and m; degree 10 takes
            // 2 + 3 + ... + 11 = 65 lines.
            for (int m = 0; m <= n; ++m, ++i) {
                if (i >= lines.size())
                    return Damaged(i, "the file ends before coefficient " + std::to_string(n) + " " +
                                          std::to_string(m) + " of model " + model.name);
                if (!ReadCoefficient(lines[i], n, m, model))
                    return Damaged(i, "coefficient " + std::to_string(n) + " " + std::to_string(m) +
                                          " of model " + model.name + " expected");
            }
        }
        file.models.push_back(std::move(model));
    }
    return file;
}

int SelectMagneticModel(const std::vector<MagneticModel>& models, double date)
{
    // The latest year itself belongs to the next model: with a limit of 2005, the date 2005.0
    // moves on.
    for (std::size_t i = 0; i < models.size(); ++i)
        if (date < models[i].latestYear)
            return static_cast<int>(i);
    return static_cast<int>(models.size()) - 1;
}

namespace {

// Lets sets of different degree be combined: a term beyond the end of the shorter one reads as 0.
double At(const std::vector<double>& values, int k)
{
    return k < static_cast<int>(values.size()) ? values[k] : 0.0;
}

// Sizes `out` for the larger degree of a and b (without clearing: every term is written next)
// and returns its number of terms.
int SizeFor(const MagneticCoefficients& a, const MagneticCoefficients& b, MagneticCoefficients& out)
{
    out.degree = std::max(a.degree, b.degree);
    const int count = MagneticCoefficientCount(out.degree);
    out.g.resize(count);
    out.h.resize(count);
    return count;
}

// out = a + factor * b, term by term, to the larger degree; missing terms count as 0.
void Combine(const MagneticCoefficients& a, const MagneticCoefficients& b, double factor,
             MagneticCoefficients& out)
{
    const int count = SizeFor(a, b, out);
    for (int k = 0; k < count; ++k) {
        out.g[k] = At(a.g, k) + factor * At(b.g, k);
        out.h[k] = At(a.h, k) + factor * At(b.h, k);
    }
}

}  // namespace

void MagneticCoefficientsAt(const std::vector<MagneticModel>& models, int index, double date,
                            MagneticCoefficients& out)
{
    if (index < 0 || index >= static_cast<int>(models.size())) {
        out.Reset(0);
        return;
    }
    const MagneticModel& model = models[index];
    if (model.secularDegree != 0) {
        // Years since the epoch times the yearly change: g10 of IGRF2020 at 2026.0 is -29404.8 + 6
        // * 5.7 = -29370.6.
        Combine(model.mainField, model.secularVariation, date - model.epoch, out);
        return;
    }
    // There is no next model to interpolate towards, so the last field holds unchanged.
    if (index + 1 == static_cast<int>(models.size())) {
        out = model.mainField;
        return;
    }
    const MagneticModel& next = models[index + 1];
    const double span = next.earliestYear - model.earliestYear;
    // The factor is not limited to 0 to 1, so the line continues on both sides. Between 2000 and
    // 2005 the date 2005.5 gives 1.1, which occurs when the caller asks for a year after 2004.5
    // with the same index. Equal earliest years would divide by zero and give the model's own
    // field instead.
    const double factor = span != 0.0 ? (date - model.earliestYear) / span : 0.0;
    const int count = SizeFor(model.mainField, next.mainField, out);
    for (int k = 0; k < count; ++k) {
        const double ga = At(model.mainField.g, k), gb = At(next.mainField.g, k);
        const double ha = At(model.mainField.h, k), hb = At(next.mainField.h, k);
        out.g[k] = ga + factor * (gb - ga);
        out.h[k] = ha + factor * (hb - ha);
    }
}
