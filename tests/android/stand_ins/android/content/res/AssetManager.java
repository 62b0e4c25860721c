package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import standin.StandIns;

/**
 * Stand-in of Android's AssetManager over a folder: what an APK holds under assets/, the folder
 * holds here (the native side, tests/android/ndk/asset_manager.cpp, reads `folder`). Names are
 * refused as an APK's asset manager refuses them: absolute, climbing out, or a folder.
 */
public final class AssetManager {
    /** Read by the native stand-in of AAssetManager_fromJava. */
    private final String folder;

    /** The test's own: Android makes its asset managers itself. */
    public AssetManager(String folder) {
        this.folder = folder;
    }

    public final AssetFileDescriptor openFd(String fileName) throws IOException {
        if (fileName.startsWith("/") || ("/" + fileName + "/").contains("/../"))
            throw new FileNotFoundException(fileName);
        File file = new File(folder, fileName);
        if (!file.isFile()) throw new FileNotFoundException(fileName);
        FileInputStream stream = new FileInputStream(file);
        StandIns.nameFile(stream.getFD(), fileName);
        return new AssetFileDescriptor(stream, file.length());
    }
}
