import { applyDemoByAddress } from "../core/connections/demo-by-address";
import { runLoginExchange } from "../core/connections/login-exchange";

let started: Promise<void> | null = null;

/**
 * What runs before the first render, once per page load: the demo by address, then the login
 * exchange of a direct link. It always settles, so the page is drawn whatever the outcome.
 */
export function startUp(): Promise<void> {
  started ??= (async () => {
    try {
      applyDemoByAddress();
      await runLoginExchange();
    } catch (err) {
      console.error(err); // the page must still come up
    }
  })();
  return started;
}
