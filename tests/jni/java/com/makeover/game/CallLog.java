package com.makeover.game;

import java.util.ArrayList;
import java.util.List;

/** Where the host activities under test write down every call the game makes to them. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String method) {
        calls.add(method);
    }

    public static synchronized List<String> takeAll() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
