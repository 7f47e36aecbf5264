// SPDX-License-Identifier: LicenseRef-Proprietary
// Included ahead of every file built for the tests, their shared helpers and entries too
// (tests/CMakeLists.txt). Our tests run under GoogleTest, where QtTest's assertions do not fail
// anything: QVERIFY, QCOMPARE and the QTRY_ waits report to a QtTest run that does not exist and
// then return from the test body, which GoogleTest counts as a pass. Their names are poisoned
// here, so that a test that uses one does not build; wait with ASSERT_TRUE(QTest::qWaitFor(...))
// and check with EXPECT_/ASSERT_ instead.
#pragma once

#if __has_include(<QtTest/qtestcase.h>)
// Defines the macros once, so that no later include of QtTest defines them again.
#include <QtTest/qtestcase.h>
#endif

#undef QVERIFY
#undef QVERIFY2
#undef QCOMPARE
#undef QCOMPARE_EQ
#undef QCOMPARE_NE
#undef QCOMPARE_LT
#undef QCOMPARE_LE
#undef QCOMPARE_GT
#undef QCOMPARE_GE
#undef QFAIL
#undef QSKIP
#undef QEXPECT_FAIL
#undef QVERIFY_THROWS_EXCEPTION
#undef QVERIFY_THROWS_NO_EXCEPTION
#undef QVERIFY_EXCEPTION_THROWN
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GE
#undef QTRY_COMPARE_EQ_WITH_TIMEOUT
#undef QTRY_COMPARE_NE_WITH_TIMEOUT
#undef QTRY_COMPARE_LT_WITH_TIMEOUT
#undef QTRY_COMPARE_LE_WITH_TIMEOUT
#undef QTRY_COMPARE_GT_WITH_TIMEOUT
#undef QTRY_COMPARE_GE_WITH_TIMEOUT

#pragma GCC poison QVERIFY QVERIFY2 QCOMPARE QCOMPARE_EQ QCOMPARE_NE QCOMPARE_LT QCOMPARE_LE QCOMPARE_GT QCOMPARE_GE
#pragma GCC poison QFAIL QSKIP QEXPECT_FAIL QVERIFY_THROWS_EXCEPTION QVERIFY_THROWS_NO_EXCEPTION QVERIFY_EXCEPTION_THROWN
#pragma GCC poison QTRY_VERIFY QTRY_VERIFY2 QTRY_VERIFY_WITH_TIMEOUT QTRY_VERIFY2_WITH_TIMEOUT QTRY_COMPARE
#pragma GCC poison QTRY_COMPARE_WITH_TIMEOUT QTRY_COMPARE_EQ QTRY_COMPARE_NE QTRY_COMPARE_LT QTRY_COMPARE_LE
#pragma GCC poison QTRY_COMPARE_GT QTRY_COMPARE_GE QTRY_COMPARE_EQ_WITH_TIMEOUT QTRY_COMPARE_NE_WITH_TIMEOUT
#pragma GCC poison QTRY_COMPARE_LT_WITH_TIMEOUT QTRY_COMPARE_LE_WITH_TIMEOUT QTRY_COMPARE_GT_WITH_TIMEOUT
#pragma GCC poison QTRY_COMPARE_GE_WITH_TIMEOUT
