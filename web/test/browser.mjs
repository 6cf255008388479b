// Opens the built page in Debian's Chromium, headless, for the page's test and for the pictures
// in docs/. The page is build/web/index.html (MENU_PAGE names another), the tests' own page with
// their fixture menu after the demo's components build/web/tests/web/fixture/index.html
// (MENU_FIXTURE_PAGE), and the browser is the chromium on PATH (CHROMIUM names another); no browser
// is ever downloaded.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

export const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const pagePath = path.resolve(
  process.env.MENU_PAGE ?? path.join(repository, "build/web/index.html"));
export const fixturePagePath = path.resolve(
  process.env.MENU_FIXTURE_PAGE ?? path.join(repository, "build/web/tests/web/fixture/index.html"));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("no chromium on PATH: install Debian's chromium, or set CHROMIUM to one");
  }
}

// A headless Chromium with a fresh profile, configuration and cache folder, removed again by
// close(), so that it leaves nothing in the user's home folder, not even a crash report.
export async function startBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), "menu-page-profile-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root unless its sandbox is turned off; other users keep it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: false,
    args,
    env: { ...process.env, XDG_CONFIG_HOME: path.join(profile, "config"),
      XDG_CACHE_HOME: path.join(profile, "cache") },
    defaultViewport: { width: 1400, height: 1000 },
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The page's address on the file system, with a fragment (its history) when one is given.
export function pageUrl(fragment = "", page = pagePath) {
  return pathToFileURL(page).href + (fragment === "" ? "" : `#${fragment}`);
}

// A new tab on the page from the file system, once the page marks itself ready. Every console
// error and uncaught exception of the tab is collected in problems.
export async function openPage(browser, fragment = "", page = pagePath) {
  const tab = await browser.newPage();
  const problems = [];
  tab.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  tab.on("pageerror", (error) => problems.push(`uncaught: ${error.message}`));
  tab.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  await tab.goto(pageUrl(fragment, page));
  await tab.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  waitsAsAPersonDoes(tab);
  return { tab, problems };
}

// The page is idle: no change of its in hand, no run being made for one, and its address written.
// Polled on a timer, which a tab in the background still runs, unlike animation frames.
export const idle = (tab) =>
  tab.waitForFunction(() => document.body.dataset.busy === undefined &&
    document.body.dataset.addressPending === undefined, { timeout: 30000, polling: 10 });

// A person presses, then reads what the page shows once it has shown it: each click, choice and
// key press of the tab waits until the page is idle again. tab.pressNow, clickNow and selectNow
// press without waiting, to press again while a run is being made.
function waitsAsAPersonDoes(tab) {
  const waiting = (press) => async (...args) => {
    const pressed = await press(...args);
    await idle(tab);
    return pressed;
  };
  tab.clickNow = tab.click.bind(tab);
  tab.selectNow = tab.select.bind(tab);
  tab.pressNow = tab.keyboard.press.bind(tab.keyboard);
  tab.click = waiting(tab.clickNow);
  tab.select = waiting(tab.selectNow);
  tab.keyboard.press = waiting(tab.pressNow);
}
