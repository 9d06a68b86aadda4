// The shared headers of every test program: those of the modules, and the
// test framework's, which are the heaviest a test file reads.
#pragma once

#include "cmake/precompiled/common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
