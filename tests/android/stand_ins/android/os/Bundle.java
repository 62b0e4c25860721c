package android.os;

import java.util.HashMap;
import java.util.Map;

/** Stand-in of Android's Bundle: the longs an activity keeps in its saved state. */
public final class Bundle {
    private final Map<String, Long> longs = new HashMap<>();

    public Bundle() {}

    public void putLong(String key, long value) {
        longs.put(key, value);
    }

    public long getLong(String key) {
        Long value = longs.get(key);
        return value != null ? value : 0L;
    }
}
