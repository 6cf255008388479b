// The native dump of a session's trace, build/page-test/web/page/menu-trace (MENU_TRACE_DUMP names
// another), which the page's tests compare the page with.
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { indexTrace } from "../page/trace.mjs";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export const traceDumpPath = path.resolve(
  process.env.MENU_TRACE_DUMP ?? path.join(repository, "build/page-test/web/page/menu-trace"));

// menu-trace run with args and options; its absence is named with the command that builds it.
function dump(args, options) {
  try {
    return execFileSync(traceDumpPath, args, { encoding: "utf8", maxBuffer: 1 << 28, ...options });
  } catch (error) {
    if (error.code !== "ENOENT") throw error;
    throw new Error(`no native dump at ${traceDumpPath}: build it with ` +
      "cmake --workflow --preset page-test, or name another with MENU_TRACE_DUMP");
  }
}

// What menu-trace writes for its arguments, read as JSON.
export const dumped = (...args) => JSON.parse(dump(args, {}));

const run = (config) =>
  dump(["-"], { input: JSON.stringify(config), stdio: ["pipe", "pipe", "ignore"] });

// What the page's runSession answers for a log, as the native dump writes it: {trace} or
// {refused}, the latter with status 1.
export function runLog(config) {
  try {
    return JSON.parse(run(config));
  } catch (error) {
    if (error.status === 1 && error.stdout) return JSON.parse(error.stdout);
    throw error;
  }
}

// The trace of the session a history holds, as the native dump writes it.
export const nativeTrace = (history) => dumped(history);

// runLog as the page's session is given it: each trace indexed (web/page/trace.mjs), with its
// list; a refusal as it is. Runs of the same log are made natively once; calls counts the runs the
// session asked for.
export function indexedRunner() {
  const made = new Map();
  const runner = (config) => {
    runner.calls += 1;
    const key = JSON.stringify(config);
    if (!made.has(key)) {
      const answer = runLog(config);
      made.set(key, answer.trace === undefined || answer.trace.refusedAdd !== undefined ? answer
        : { trace: { ...indexTrace(answer.trace), list: answer.trace.list } });
    }
    return made.get(key);
  };
  runner.calls = 0;
  return runner;
}
