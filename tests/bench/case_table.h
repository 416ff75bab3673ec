// Tables of cases whose rows carry a name: a test case picks its row by that name.
#pragma once
#include <stddef.h>

#include <string>

#include <gtest/gtest.h>

// The row of `rows` whose `name` is `name`; the first row, after a failure, when none is.
template <typename Row, size_t count>
const Row &RowNamed(const Row (&rows)[count], const std::string &name)
{
    for (const Row &row : rows)
        if (name == row.name)
            return row;
    ADD_FAILURE() << "no row named " << name;
    return rows[0];
}
