#pragma once

#define IDR_TEST_PAGE 9001
