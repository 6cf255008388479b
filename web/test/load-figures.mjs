// Measures what loading a long history costs the page: the time from navigation to ready and the
// JavaScript heap, for an address of N pancake dishes. A measurement, not a test:
//   node load-figures.mjs 1000 2000
import { openPage, startBrowser } from "./browser.mjs";

function priceBits(price) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, price);
  return view.getBigUint64(0).toString(16);
}

const browser = await startBrowser();
for (const count of process.argv.slice(2).map(Number)) {
  const dishes = Array.from({ length: count },
    (_, dish) => `0,pancakehouse,${priceBits(4.95)},0,Dish%20${dish + 1},`);
  const fragment = `v1;components;${count};${dishes.join(";")}`;
  const started = Date.now();
  const { tab, problems } = await openPage(browser.browser, fragment);
  const loaded = Date.now() - started;
  const figures = await tab.evaluate(() => ({
    ready: performance.getEntriesByName("menu-page-ready")[0].startTime,
    heap: performance.memory?.usedJSHeapSize ?? 0,
    message: document.querySelector('[data-testid="message"]').textContent,
  }));
  const metrics = await tab.metrics();
  console.log(`${count} dishes: ${fragment.length} bytes of address; ready ${figures.ready.toFixed(0)} ` +
    `ms after navigation (${loaded} ms to open); JS heap ${(metrics.JSHeapUsedSize / 2 ** 20).toFixed(1)} ` +
    `MiB; message: ${figures.message}; problems: ${problems.length}`);
  await tab.close();
}
await browser.close();
