import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Enumeration;
import java.util.HashSet;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;

/**
 * Writes a jar of the Java API at one release, as the shrinker's library: the class signatures
 * that javac --release N compiles against (the JDK's lib/ct.sym), given that release's
 * class-file version. ProGuard 6 reads class files up to Java 13's, and the JDK's own classes
 * and ct.sym's are newer; on the phone these classes come with the platform, never in the APK.
 *
 * <p>Usage: java JavaApi.java RELEASE OUT.jar (RELEASE 8 for the app's Java 8 level).
 */
public final class JavaApi {
    private JavaApi() {}

    public static void main(String[] args) throws IOException {
        if (args.length != 2 || !args[0].matches("[7-9]")) {
            System.err.println("usage: java JavaApi.java RELEASE(7-9) OUT.jar");
            System.exit(2);
        }
        char release = args[0].charAt(0);
        int classFileVersion = 44 + (release - '0');
        Path ctSym = Paths.get(System.getProperty("java.home"), "lib", "ct.sym");
        Set<String> written = new HashSet<>();
        try (ZipFile in = new ZipFile(ctSym.toFile());
                ZipOutputStream out = new ZipOutputStream(new FileOutputStream(args[1]))) {
            for (Enumeration<? extends ZipEntry> e = in.entries(); e.hasMoreElements(); ) {
                ZipEntry entry = e.nextElement();
                // RELEASES/MODULE/PACKAGE/CLASS.sig, where RELEASES names every release the
                // signature holds for ("87": releases 8 and 7).
                String[] parts = entry.getName().split("/", 3);
                if (parts.length < 3 || parts[0].indexOf(release) < 0
                        || !parts[2].endsWith(".sig")) continue;
                String name = parts[2].substring(0, parts[2].length() - 4) + ".class";
                if (!written.add(name)) throw new IOException("two signatures of " + name);
                byte[] bytes;
                try (InputStream data = in.getInputStream(entry)) {
                    bytes = data.readAllBytes();
                }
                if (bytes.length < 8 || (bytes[0] & 0xff) != 0xca || (bytes[1] & 0xff) != 0xfe)
                    throw new IOException(entry.getName() + " is not a class file");
                bytes[6] = (byte) (classFileVersion >> 8);
                bytes[7] = (byte) classFileVersion;
                out.putNextEntry(new ZipEntry(name));
                out.write(bytes);
                out.closeEntry();
            }
        }
        if (written.isEmpty()) throw new IOException("no signatures of release " + release + " in " + ctSym);
        System.out.println("Java " + release + " API: " + written.size() + " classes");
    }
}
