import "@fontsource/ibm-plex-sans/400.css";
import "@fontsource/ibm-plex-mono/400.css";
import "../../core/theme/palette.css";
import "./harness.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { scenes } from "./scenes";

// ?scene=a,b picks scenes (all when absent); ?theme=dark switches the palette.
const params = new URLSearchParams(location.search);
if (params.get("theme") === "dark") document.documentElement.setAttribute("data-theme", "dark");
const wanted = params.get("scene")?.split(",") ?? Object.keys(scenes);

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <main className="harness">
      {wanted.map((name) => (
        <div key={name}>{scenes[name]?.()}</div>
      ))}
    </main>
  </StrictMode>,
);
