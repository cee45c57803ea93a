package jp.battle.hosttest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

/**
 * Runs the Java host (HostMain in a JVM of its own, with JNI checking on) on
 * host scripts and checks its exit status, its command stream and its
 * messages. The command stream of a script must be exactly the one the
 * desktop `battle run` prints for it: the same module, reached through JNI
 * instead of direct calls.
 *
 * <pre>HostMainTest JAVA HOST_JAR LIBRARY UNKNOWN_HOST_LIBRARY BATTLE SCRIPT_DIR EXAMPLES_DIR</pre>
 *
 * UNKNOWN_HOST_LIBRARY is libbattle.so built for a renderer class that does not exist.
 */
public final class HostMainTest {
    private record Run(int status, List<String> out, List<String> err) {
        String describe() {
            return "status " + status + "\nstdout:\n" + String.join("\n", out) + "\nstderr:\n" + String.join("\n", err);
        }
    }

    private record BadScript(String name, String script, String message) {}

    /** Frames each script runs for: 20 seconds of battle time. */
    private static final String FRAMES = "1200";
    /**
     * The tutorial example as the desktop's automatic player played it (its touches recorded by
     * frame): the Java host has no automatic player, so this session takes the tutorial's message
     * windows, pointing finger and restrictions through the bridge to the tutorial's result.
     */
    private static final String TUTORIAL_SESSION = "tutorial-session.json";
    private static final String TUTORIAL_SESSION_FRAMES = "4000";
    /**
     * The PvP example as the desktop's automatic player played it (its touches recorded by frame):
     * a finger held on the weakest rival sends its volleys through the bridge until the rivals fall,
     * then a tap on the close button hands the result over, well within {@link #FRAMES}.
     */
    private static final String PVP_SESSION = "pvp-session.json";
    /**
     * The game-over example short of currency, its buy and pay buttons touched: the script's replies
     * to "webview_load" give the player currency and bring it back from the shop, so it pays.
     */
    private static final String SHOP_SESSION = "shop-session.json";
    /** The PvP example twice in one process, a nativeEnd between: the host plays the second after the first. */
    private static final String BATTLES_IN_A_ROW = "battles-in-a-row.json";
    private static final String SHOP_SESSION_FRAMES = "3000";
    private static final String SHOP_PAGE = ",\"title\":\"webview_load\",\"message\":\"[domain]shop/index\"}";
    private static final String CONTINUE_PAID = ",\"title\":\"useGmemory\",\"message\":";
    private static final String TUTORIAL_RESULT_URL = "\"title\":\"setResultUrl\",\"message\":\"[domain]/tutorial/battleResult?";
    private static final String ERROR_204 =
            ",\"title\":\"エラーコード204\",\"message\":\"エラーが発生しました。OKを押下してください。\"}";
    private static final String PVP_RESULT_URL =
            ",\"title\":\"setResultUrl\",\"message\":\"[domain]/pvp/battleResult\"}";
    private static final String END_ACTIVITY = ",\"title\":\"endActivity\",\"message\":\"endActivity\"}";

    private final String java;
    private final String hostJar;
    private final String library;
    private final String unknownHostLibrary;
    private final String battle;
    private final Path scripts;
    private final Path examples;
    private final Path scratch;
    private final List<String> failures = new ArrayList<>();

    private HostMainTest(String[] args) throws IOException {
        java = args[0];
        hostJar = args[1];
        library = args[2];
        unknownHostLibrary = args[3];
        battle = args[4];
        scripts = Path.of(args[5]);
        examples = Path.of(args[6]);
        scratch = Files.createTempDirectory("battle-host-test");
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 7) {
            System.err.println(
                    "usage: HostMainTest JAVA HOST_JAR LIBRARY UNKNOWN_HOST_LIBRARY BATTLE SCRIPT_DIR EXAMPLES_DIR");
            System.exit(2);
        }
        HostMainTest test = new HostMainTest(args);
        test.commandStreamsMatchTheDesktopHost();
        test.badScriptsStopWithOneLine();
        test.badCommandLinesStopWithOneLine();
        test.libraryForAnotherHostClassFailsToLoad();
        test.deleteScratch();
        for (String failure : test.failures) System.err.println("FAIL " + failure);
        System.out.println(test.failures.isEmpty() ? "all Java host checks passed" : test.failures.size() + " failed");
        System.exit(test.failures.isEmpty() ? 0 : 1);
    }

    /**
     * Japanese text, emoji, NUL and string arrays with nulls (our own script,
     * whose stage has no enemy party and so raises error dialog 204) and every
     * example battle give the desktop's command stream, with no complaint from
     * the JNI checks.
     */
    private void commandStreamsMatchTheDesktopHost() throws Exception {
        List<Path> cases =
                new ArrayList<>(List.of(scripts.resolve("text-arguments.json"), scripts.resolve(TUTORIAL_SESSION),
                        scripts.resolve(SHOP_SESSION), scripts.resolve(BATTLES_IN_A_ROW),
                        scripts.resolve(PVP_SESSION)));
        try (var files = Files.list(examples)) {
            files.filter(file -> file.toString().endsWith(".json")).sorted().forEach(cases::add);
        }
        for (Path script : cases) {
            String name = script.getFileName().toString();
            String frames = name.equals(TUTORIAL_SESSION) ? TUTORIAL_SESSION_FRAMES
                    : name.equals(SHOP_SESSION) ? SHOP_SESSION_FRAMES : FRAMES;
            Run java = host(library, script.toString(), "--frames", frames);
            Run desktop = run(List.of(battle, "run", script.toString(), "--headless", "--frames", frames));
            check(name + ": the desktop host runs it", desktop.status() == 0, desktop);
            check(name + ": exit status 0 and the desktop's command stream\ndesktop " + desktop.describe(),
                    java.status() == 0 && java.out().equals(desktop.out()), java);
            if (name.equals("text-arguments.json"))
                check(name + ": the Japanese error dialog 204 arrives intact",
                        java.out().stream().anyMatch(line -> line.endsWith(ERROR_204)), java);
            if (name.equals(TUTORIAL_SESSION))
                check(name + ": the tutorial plays to its result (re-record the session when it no longer does)",
                        java.out().stream().anyMatch(line -> line.contains(TUTORIAL_RESULT_URL)), java);
            if (name.equals(SHOP_SESSION))
                check(name + ": the shop page opens, and the host's replies let the player pay after it",
                        java.out().stream().filter(line -> line.endsWith(SHOP_PAGE)).count() == 1
                                && java.out().stream().dropWhile(line -> !line.endsWith(SHOP_PAGE))
                                        .anyMatch(line -> line.contains(CONTINUE_PAID)), java);
            if (name.equals(BATTLES_IN_A_ROW))
                check(name + ": both battles end with their own endActivity",
                        java.out().stream().filter(line -> line.endsWith(END_ACTIVITY)).count() == 2, java);
            // The Java host has no automatic player: the scripted battle runs to its draw and the
            // script's own tap on the close button hands the fixed result URL over. The recorded
            // session plays to the rivals' fall before its tap on the close button.
            if (name.equals("pvp.json") || name.equals(PVP_SESSION))
                check(name + ": the result URL and the end of the activity arrive"
                                + (name.equals(PVP_SESSION) ? " (re-record the session when they no longer do)" : ""),
                        java.out().stream().anyMatch(line -> line.endsWith(PVP_RESULT_URL)) && !java.out().isEmpty()
                                && java.out().get(java.out().size() - 1).endsWith(END_ACTIVITY), java);
            check(name + ": no JNI check warnings", java.err().stream().noneMatch(
                    line -> line.contains("WARNING in native method") || line.contains("FATAL ERROR")), java);
        }
    }

    private void badScriptsStopWithOneLine() throws Exception {
        List<BadScript> cases = List.of(
                new BadScript("unknown entry point", "{\"calls\": [[\"setNull\"], [\"nativeNope\"]]}",
                        "calls[1]: unknown entry point \"nativeNope\""),
                new BadScript("wrong argument kind", "{\"calls\": [[\"nativeSetTurnTime\", \"ten\"]]}",
                        "calls[0] nativeSetTurnTime: expected one number, got a string"),
                new BadScript("wrong argument count", "{\"calls\": [[\"nativeInit\", 640]]}",
                        "calls[0] nativeInit: expected two integers, got 1 argument"),
                new BadScript("integer with a fraction", "{\"calls\": [[\"nativeInit\", 640, 960.5]]}",
                        "calls[0] nativeInit: expected two integers, got 960.5, which is not a whole number"
                                + " as argument 2"),
                new BadScript("number in a string array", "{\"calls\": [[\"nativeAddMSkill\", [\"0\", 1]]]}",
                        "calls[0] nativeAddMSkill: expected one array of strings or nulls,"
                                + " got an array with a number at index 1"),
                new BadScript("unknown touch phase",
                        "{\"input\": [{\"frame\": 1, \"touch\": \"tapped\", \"id\": 0, \"x\": 1, \"y\": 2}]}",
                        "input[0].touch: expected \"began\", \"moved\", \"ended\" or \"cancelled\", got \"tapped\""),
                new BadScript("negative frame", "{\"input\": [{\"frame\": -1, \"call\": [\"setNull\"]}]}",
                        "input[0].frame: expected a frame number, 0 or more, got -1"),
                new BadScript("battle numbered from 0",
                        "{\"input\": [{\"frame\": 1, \"battle\": 0, \"call\": [\"setNull\"]}]}",
                        "input[0].battle: expected a battle number, 1 or more, got 0"),
                new BadScript("unknown member", "{\"setting\": {}}",
                        "script: unknown member \"setting\" (known: settings, calls, input, replies)"),
                new BadScript("wrong setting kind", "{\"settings\": {\"seed\": \"7\"}}",
                        "settings.seed: expected an integer, got a string"),
                new BadScript("path with NUL", "{\"settings\": {\"resource_root\": \"a\\u0000b\"}}",
                        "settings.resource_root: expected a path, got \"a\\u0000b\""),
                new BadScript("no nativeInit", "{\"calls\": [[\"setNull\"]]}",
                        "the calls never reach nativeInit, so there is no battle to run"),
                new BadScript("empty surface", "{\"calls\": [[\"nativeInit\", 0, 960]]}",
                        "calls[0] nativeInit: expected a surface size above 0, got 0x960"),
                new BadScript("malformed JSON", "{\"calls\": [", "malformed JSON: unexpected end of text at line 1"),
                new BadScript("unknown reply command",
                        "{\"replies\": [{\"on\": \"webview\", \"after\": 1, \"call\": [\"nativeReturnContinue\"]}]}",
                        "replies[0].on: unknown host command \"webview\" (known: setDispatchFlag, "),
                new BadScript("negative reply after",
                        "{\"replies\": [{\"on\": \"webview_load\", \"after\": -1, \"call\": [\"nativeReturnContinue\"]}]}",
                        "replies[0].after: expected a number of frames, 0 or more, got -1"),
                new BadScript("reply without a call", "{\"replies\": [{\"on\": \"webview_load\", \"after\": 1}]}",
                        "replies[0]: missing \"call\""),
                new BadScript("nesting too deep", "{\"calls\": " + "[".repeat(70),
                        "malformed JSON: nested deeper than 64 levels at line 1"));
        for (BadScript c : cases) {
            Path script = scratch.resolve(c.name().replace(' ', '-') + ".json");
            Files.writeString(script, c.script(), StandardCharsets.UTF_8);
            expectOneLineFailure(c.name(), host(library, script.toString()), script + ": " + c.message());
        }
        Path latin1 = scratch.resolve("latin1.json");
        Files.write(latin1, "{\"calls\": [[\"\u00e9\"]]}".getBytes(StandardCharsets.ISO_8859_1));
        expectOneLineFailure("not UTF-8", host(library, latin1.toString()), "it is not UTF-8 text");
    }

    private void badCommandLinesStopWithOneLine() throws Exception {
        String script = scripts.resolve("text-arguments.json").toString();
        expectOneLineFailure("missing library", host("/nonexistent/libbattle.so", script),
                "cannot load /nonexistent/libbattle.so");
        expectOneLineFailure("bad frame count", host(library, script, "--frames", "many"),
                "--frames expects a number of frames, 0 or more, got many");
        expectOneLineFailure("missing script", host(library, scratch.resolve("absent.json").toString()), "cannot read");
        expectOneLineFailure("unknown option", host(library, script, "--fast"), "unknown option --fast");
    }

    private void libraryForAnotherHostClassFailsToLoad() throws Exception {
        Run run = host(unknownHostLibrary, scripts.resolve("text-arguments.json").toString());
        expectOneLineFailure("library for another host class", run,
                "libbattle cannot bind to its host: the renderer class jp/battle/host/NoSuchRenderer was not found");
    }

    private void expectOneLineFailure(String what, Run run, String fragment) {
        check(what + ": exit status 2, no commands, one line on standard error containing: " + fragment,
                run.status() == 2 && run.out().isEmpty() && run.err().size() == 1
                        && run.err().get(0).contains(fragment),
                run);
    }

    private Run host(String... args) throws IOException, InterruptedException {
        List<String> command = new ArrayList<>(List.of(java, "-Xcheck:jni", "-cp", hostJar, "jp.battle.host.HostMain"));
        command.addAll(List.of(args));
        return run(command);
    }

    private Run run(List<String> command) throws IOException, InterruptedException {
        Path out = Files.createTempFile(scratch, "out", ".txt");
        Path err = Files.createTempFile(scratch, "err", ".txt");
        Process process = new ProcessBuilder(command).redirectOutput(out.toFile()).redirectError(err.toFile()).start();
        int status = process.waitFor();
        return new Run(status, Files.readAllLines(out, StandardCharsets.UTF_8),
                Files.readAllLines(err, StandardCharsets.UTF_8));
    }

    private void deleteScratch() throws IOException {
        try (var files = Files.walk(scratch)) {
            for (Path file : files.sorted(Comparator.reverseOrder()).toList()) Files.delete(file);
        }
    }

    private void check(String what, boolean passed, Run run) {
        if (!passed) failures.add(what + "\n" + run.describe());
    }
}
