import { useEffect, useState } from "react";
import { BrowserRouter, useLocation } from "react-router-dom";
import { QueryProvider } from "../core/query/query-provider";
import { ClientUpdateDialog, shouldMountUpdateDialog } from "../core/update-dialog";
import { useThemeColorSync } from "../core/ui/theme";
import { ToastHost } from "../core/ui/ToastHost";
import { AppRoutes } from "./AppRoutes";
import { startUp } from "./start-up";
import "../core/theme/app.css";
import "./shell.css";

const FUTURE = { v7_startTransition: true, v7_relativeSplatPath: true } as const;

function UpdateDialogSlot() {
  const { pathname } = useLocation();
  return shouldMountUpdateDialog(pathname) ? <ClientUpdateDialog /> : null;
}

/**
 * The application root: draws nothing until the start-up steps have run, then the routes with
 * the toast host and, inside a self-updating client, the update dialog.
 */
export function Root() {
  const [ready, setReady] = useState(false);
  useThemeColorSync();
  useEffect(() => {
    let live = true;
    void startUp().then(() => live && setReady(true));
    return () => {
      live = false;
    };
  }, []);
  if (!ready) return null;
  return (
    <QueryProvider>
      <BrowserRouter future={FUTURE}>
        <ToastHost />
        <UpdateDialogSlot />
        <AppRoutes />
      </BrowserRouter>
    </QueryProvider>
  );
}
