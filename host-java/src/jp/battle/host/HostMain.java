package jp.battle.host;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * A Java host for the battle module: loads libbattle.so through JNI and plays a
 * host script against it, the way the desktop `battle run --headless` command does.
 *
 * <pre>java -cp battle-host.jar jp.battle.host.HostMain LIBRARY SCRIPT [--frames N]</pre>
 *
 * Exit status 0 for a run that ended as the script says, 1 when a native call
 * raised a Java exception, 2 for a bad script, option or library, each failure
 * with one line on standard error.
 */
public final class HostMain {
    static final int DEFAULT_FRAME_LIMIT = 3600;
    private static final String USAGE = "usage: HostMain LIBRARY SCRIPT [--frames N]";

    private record CommandLine(Path library, Path script, int frameLimit) {}

    private HostMain() {}

    public static void main(String[] args) {
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);
        PrintStream err = new PrintStream(new FileOutputStream(FileDescriptor.err), true, StandardCharsets.UTF_8);
        int status;
        try {
            CommandLine line = parse(args);
            HostScript script = HostScript.read(line.script());
            load(line.library());
            new Replay(out).run(script, line.frameLimit(), defaultResourceRoot(line.library()));
            status = 0;
        } catch (ScriptError e) {
            err.println("HostMain: " + e.getMessage());
            status = 2;
        } catch (Replay.CallFailed e) {
            err.println("HostMain: " + e.getMessage());
            status = 1;
        }
        out.flush();
        System.exit(status);
    }

    private static CommandLine parse(String[] args) throws ScriptError {
        Path library = null;
        Path script = null;
        int frameLimit = DEFAULT_FRAME_LIMIT;
        for (int i = 0; i < args.length; ++i) {
            String arg = args[i];
            if (arg.equals("--frames")) {
                if (++i == args.length) throw new ScriptError("--frames needs a number of frames; " + USAGE);
                frameLimit = frameCount(args[i]);
            } else if (arg.startsWith("--")) {
                throw new ScriptError("unknown option " + arg + "; " + USAGE);
            } else if (library == null) {
                library = Path.of(arg);
            } else if (script == null) {
                script = Path.of(arg);
            } else {
                throw new ScriptError("unexpected argument " + arg + "; " + USAGE);
            }
        }
        if (script == null) throw new ScriptError(USAGE);
        return new CommandLine(library, script, frameLimit);
    }

    private static int frameCount(String text) throws ScriptError {
        int frames;
        try {
            frames = Integer.parseInt(text);
        } catch (NumberFormatException e) {
            frames = -1;
        }
        if (frames < 0) throw new ScriptError("--frames expects a number of frames, 0 or more, got " + text);
        return frames;
    }

    /** BATTLE_ASSETS, or else the asset pack beside the library, as the desktop host finds it beside its program. */
    private static String defaultResourceRoot(Path library) {
        String assets = System.getenv("BATTLE_ASSETS");
        if (assets != null) return assets;
        Path beside = library.toAbsolutePath().resolveSibling("assets");
        return Files.isDirectory(beside) ? beside.toString() : null;
    }

    private static void load(Path library) throws ScriptError {
        try {
            System.load(library.toAbsolutePath().toString());
        } catch (UnsatisfiedLinkError e) {
            throw new ScriptError("cannot load " + library + ": " + e.getMessage());
        }
    }
}
