import type { Page } from "playwright-core";

/** Resolves after two frames of the page: the events and renders queued before it have been handled by then. */
export const nextFrames = (page: Page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
