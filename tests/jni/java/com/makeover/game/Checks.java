package com.makeover.game;

/** The checks of the tests that run the game in this JVM: each failure printed and counted. */
final class Checks {
    private static int failures = 0;

    private Checks() {}

    static void expect(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    static void expectEqual(Object want, Object got, String what) {
        expect(want.equals(got), what + ": wanted " + want + ", got " + got);
    }

    /** Exits with 1 when a check failed, saying how many and of what; else says `passed`. */
    static void finish(String what, String passed) {
        if (failures > 0) {
            System.err.println(failures + " check(s) failed " + what);
            System.exit(1);
        }
        System.out.println(passed);
    }
}
