// Renders the client update dialog over a stand-in frame, for the browser test. The page's
// window.__tervala is scripted by the test before any script runs.
import { createRoot } from "react-dom/client";
import "../../core/theme/palette.css";
import "../../core/theme/fonts.css";
import { startClientBridge } from "../../core/bridge/client-bridge";
import { ClientUpdateDialog, shouldMountUpdateDialog } from "../../core/update-dialog";
import "./harness.css";

startClientBridge();

function Harness() {
  return (
    <>
      <header className="harness-bar">
        <strong>Tervala</strong>
        <button type="button" onClick={() => window.dispatchEvent(new Event("tv.checkUpdate"))}>
          检查更新
        </button>
      </header>
      <main className="harness-cards">
        {Array.from({ length: 8 }, (_, i) => (
          <div key={i} />
        ))}
      </main>
      {shouldMountUpdateDialog() && <ClientUpdateDialog />}
    </>
  );
}

createRoot(document.getElementById("root")!).render(<Harness />);
