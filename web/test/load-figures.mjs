// Measures what loading a long history costs the page: the time from navigation to ready and the
// JavaScript heap, for an address of N pancake dishes, each with the longest texts the page takes.
// A measurement, not a test:
//   node load-figures.mjs 1000 2000
import { openPage, startBrowser } from "./browser.mjs";
import { addressOf } from "../page/session.mjs";

const quoted = (bytes) => "\"".repeat(bytes);
const heavy = { name: `N${quoted(62)}`, description: quoted(127), price: 9999.99, vegetarian: true };

const browser = await startBrowser();
for (const count of process.argv.slice(2).map(Number)) {
  const actions = Array.from({ length: count },
    (_, keep) => ({ do: "add", after: 0, keep, to: "pancakehouse", dish: heavy }));
  const fragment = await addressOf({ actions, answers: [] }, [actions.length, actions.length]);
  const started = Date.now();
  const { tab, problems } = await openPage(browser.browser, fragment);
  const loaded = Date.now() - started;
  const figures = await tab.evaluate(() => ({
    ready: performance.getEntriesByName("menu-page-ready")[0].startTime,
    marks: [...performance.getEntriesByType("mark").map((m)=>({name:m.name,duration:m.startTime})), ...performance.getEntriesByType("measure")].map((m) => `${m.name} ${m.duration.toFixed(0)}`),
    message: document.querySelector('[data-testid="message"]').textContent,
  }));
  const metrics = await tab.metrics();
  console.log(`${count} dishes: ${fragment.length} bytes of address; ready ${figures.ready.toFixed(0)} ` +
    `ms after navigation (${loaded} ms to open); JS heap ${(metrics.JSHeapUsedSize / 2 ** 20).toFixed(1)} ` +
    `MiB; message: ${figures.message}; problems: ${problems.length}; ${figures.marks.join(", ")}`);
  await tab.close();
}
await browser.close();
