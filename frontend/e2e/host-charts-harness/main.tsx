// The host monitoring views on the demo connection, laid out as the servers page and the map's
// server frames and dialogs will hold them. ?theme=dark switches the palette.
import "@fontsource/ibm-plex-sans/400.css";
import "@fontsource/ibm-plex-sans/500.css";
import "@fontsource/ibm-plex-sans/600.css";
import "@fontsource/ibm-plex-mono/400.css";
import "../../core/theme/palette.css";
import "../../core/theme/app.css";
import "./harness.css";
import { QueryClientProvider } from "@tanstack/react-query";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { setDemoLoader } from "../../core/api/demo-backend";
import { DEMO_ID } from "../../core/connections/connection";
import { setActive } from "../../core/connections/connection-store";
import { queryClient } from "../../core/query";
import { HostCharts } from "./HostCharts";

if (new URLSearchParams(location.search).get("theme") === "dark") document.documentElement.setAttribute("data-theme", "dark");
setDemoLoader(() => import("../../demo/index"));
setActive(DEMO_ID);

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <HostCharts />
    </QueryClientProvider>
  </StrictMode>,
);
