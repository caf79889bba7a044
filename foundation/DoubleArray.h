/*
 * Wraps a vector of doubles behind int sizes and indexes, leaving the vector protected so that
 * derived classes can reach the values directly.
 */
#pragma once
// A growable array of doubles, the base of the running averages.

#include <cstddef>
#include <vector>

class CDoubleArray {
public:
    virtual ~CDoubleArray() = default;

    int GetSize() const { return static_cast<int>(m_values.size()); }
    bool IsEmpty() const { return m_values.empty(); }
    double GetAt(int index) const { return m_values.at(static_cast<std::size_t>(index)); }
    double operator[](int index) const { return GetAt(index); }
    int Add(double value)
    {
        m_values.push_back(value);
        return GetSize() - 1;
    }
    // Needs index and index + count within 0 to GetSize(). RemoveAt(0) on {1, 2, 3} leaves {2, 3}.
    void RemoveAt(int index, int count = 1)
    {
        const auto first = m_values.begin() + index;
        m_values.erase(first, first + count);
    }
    void RemoveAll() { m_values.clear(); }

protected:
    std::vector<double> m_values;
};
