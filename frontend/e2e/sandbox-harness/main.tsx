import "../../core/theme/fonts.css";
import "../../core/theme/palette.css";
import "../../core/theme/app.css";
import "./harness.css";
import { StrictMode, useState, useSyncExternalStore } from "react";
import { createRoot } from "react-dom/client";
import { WidgetSandbox } from "../../widgets/sandbox-host";
import { ENDLESS, hostileCases, VICTIM, type HostileCase } from "./hostile";
import { showcaseCases } from "./showcase";

// ?set=hostile&evil=…&udp=…&navigated=… runs the hostile widgets; ?set=showcase the well-behaved ones;
// ?theme=dark starts dark. window.harness lets the test poll unchanged data and flip the theme.
const params = new URLSearchParams(location.search);
if (params.get("theme") === "dark") document.documentElement.setAttribute("data-theme", "dark");
localStorage.setItem("tv.secret", "page-secret");
document.cookie = "tv_session=page-cookie";

type Case = HostileCase & { height?: number; page?: boolean };
const cases: Case[] =
  params.get("set") === "hostile"
    ? [VICTIM, ...hostileCases(params.get("evil") ?? "", Number(params.get("udp")), params.get("navigated") ?? undefined)]
    : showcaseCases;

// Polls hand every widget a fresh copy of its data, equal by value unless `change` is set.
let version = 0;
let changed = 0;
const listeners = new Set<() => void>();
const harness = {
  poll(change = false) {
    version++;
    if (change) changed++;
    listeners.forEach((l) => l());
  },
  theme(theme: "light" | "dark") {
    document.documentElement.setAttribute("data-theme", theme);
  },
};
(window as unknown as { harness: typeof harness }).harness = harness;
const subscribe = (l: () => void) => (listeners.add(l), () => listeners.delete(l));

function CaseView({ c }: { c: Case }) {
  const [result, setResult] = useState<string | null>(null);
  useSyncExternalStore(subscribe, () => version);
  const data = c.data === undefined ? undefined : { ...structuredClone(c.data as object), ...(changed ? { changed } : {}) };
  return (
    <section className="panel" data-case={c.name}>
      <h2>{c.name}</h2>
      <WidgetSandbox code={c.code} data={data} title={c.name} unit="次" height={c.height} page={c.page} onResult={setResult} />
      <output data-result={result ?? "none"}>{result === null ? "等待结果" : result || "成功"}</output>
    </section>
  );
}

function Harness() {
  const [clicks, setClicks] = useState(0);
  return (
    <main className="harness">
      <button type="button" data-clicks={clicks} onClick={() => setClicks((n) => n + 1)}>
        点击 {clicks}
      </button>
      <div className="cases">
        {cases.map((c) => (
          <CaseView key={c.name} c={c} />
        ))}
      </div>
      {params.get("set") === "hostile" && (
        <div className="far-below">
          <CaseView c={ENDLESS} />
        </div>
      )}
    </main>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Harness />
  </StrictMode>,
);
